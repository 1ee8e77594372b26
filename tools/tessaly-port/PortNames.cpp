/*
 * Translates between the port names that people and the spooler use and the names the port library
 * opens, and turns status codes and raw replies into text. LibraryPortName handles a typed name.
 * It checks first for a spooler USB name, then for a bare serial name, and otherwise passes the
 * name through unchanged.
 */
#include "PortNames.h"

#include <algorithm>

#include "catalog/ProfileText.h"

namespace {

bool IsDigits(const std::wstring& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

bool Lists(const std::vector<int>& numbers, int number) {
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// "USB001" -> 1; nothing for other names.
std::optional<int> SpoolerUsbPortNumber(const std::wstring& port) {
  // Needs at least one digit after USB, so USB001 and USB1 qualify while USB and USBX1 do not.
  if (port.size() < 4 || port.compare(0, 3, L"USB") != 0 || !IsDigits(port.substr(3))) return std::nullopt;
  return ParseProfileInt(port.substr(3));
}

// "COM3" or "COM3:": a serial port named without its line settings.
bool IsBareSerialName(const std::wstring& port) {
  std::wstring name = port;
  if (!name.empty() && name.back() == L':') name.pop_back();
  // The size test rejects a lone COM or COM:, which carries no port number; COM3:19200 fails the
  // digit test and is passed through as typed.
  return name.size() > 3 && name.compare(0, 3, L"COM") == 0 && IsDigits(name.substr(3));
}

}  // namespace

std::wstring UsbFilterText(UsbFilter filter) {
  return filter == UsbFilter::First ? L"vid_0483&pid_5720" : L"vid_0fe6&pid_811e";
}

std::wstring UsbOpenName(UsbFilter filter, int portNumber) {
  return L"USB" + UsbFilterText(filter) + L":" + std::to_wstring(portNumber);
}

std::wstring UsbSpoolerPortName(int portNumber) {
  std::wstring digits = std::to_wstring(portNumber);
  // Pads to three digits: 7 gives USB007, 42 gives USB042, and 1234 stays USB1234.
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), L'0');
  return L"USB" + digits;
}

std::optional<std::wstring> LibraryPortName(const std::wstring& port, const UsbPortLists& usb) {
  if (const auto number = SpoolerUsbPortNumber(port)) {
    // The First filter wins when both lists contain the number.
    if (Lists(usb.First, *number)) return UsbOpenName(UsbFilter::First, *number);
    if (Lists(usb.Second, *number)) return UsbOpenName(UsbFilter::Second, *number);
    return std::nullopt;
  }
  if (IsBareSerialName(port)) {
    std::wstring name = port;
    if (name.back() == L':') name.pop_back();
    return name + L":9600,N,8,1,N";
  }
  return port;
}

std::wstring StatusText(std::int32_t status) {
  switch (status) {
    case 0: return L"unknown (not refreshed, query failed, or connection closed)";
    case 1: return L"offline (power off, or serial lines not ready)";
    case 2: return L"not ready (paper out or printer error)";
    case 3: return L"ready";
    default: return L"unexpected status";
  }
}

std::wstring ReplyText(const std::string& reply) {
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring text;
  for (const char c : reply) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      text.push_back(static_cast<wchar_t>(byte));
    } else {
      text += L"\\x";
      text.push_back(kHex[byte >> 4]);
      text.push_back(kHex[byte & 0xF]);
    }
  }
  return text;
}

std::wstring ReplyModelText(const std::string& reply) {
  std::wstring text;
  for (const char c : reply) {
    if (c == '\0') break;
    text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  }
  // find_first_not_of gives npos when the text is all underscores, and min turns that into size,
  // so ___ gives an empty text and __TM gives TM.
  return text.substr(std::min(text.find_first_not_of(L'_'), text.size()));
}
