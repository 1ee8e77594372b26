/*
 * Reads USB port names and device paths as text, and maps the printer's first status byte to a
 * status code.
 */
#include "UsbRules.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <cwctype>

#include "quirnel.h"

namespace {

constexpr std::uint8_t kUsbReady = 0x18;

std::wstring Upper(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  return text;
}

}  // namespace

UsbPortName ParseUsbPortName(const std::wstring& name) {
  UsbPortName parsed;
  // "USBvid_0483&pid_5720:2" gives filter "vid_0483&pid_5720" and port number 2; a name of three
  // or fewer characters gives an empty filter.
  const std::wstring rest = name.size() > 3 ? name.substr(3) : L"";
  const std::size_t colon = rest.find(L':');
  parsed.Filter = rest.substr(0, colon);
  if (colon != std::wstring::npos) {
    // Clamped as a 32-bit long clamps, so both builds read the same number.
    const long number = std::wcstol(rest.c_str() + colon + 1, nullptr, 10);
    if (number != 0) parsed.PortNumber = static_cast<std::int32_t>(std::clamp<long>(number, INT32_MIN, INT32_MAX));
  }
  return parsed;
}

std::wstring InstanceSegment(const std::wstring& devicePath) {
  // towupper maps one character to one, so an index found in the upper-case copy is valid in the
  // original path.
  const std::size_t pid = Upper(devicePath).find(L"PID_");
  if (pid == std::wstring::npos) return L"";
  const std::size_t start = devicePath.find(L'#', pid);
  if (start == std::wstring::npos) return L"";
  const std::size_t end = devicePath.find(L'#', start + 1);
  return devicePath.substr(start + 1, end == std::wstring::npos ? std::wstring::npos : end - start - 1);
}

std::wstring UsbOpenPath(const std::wstring& devicePath) {
  return L"\\\\.\\" + (devicePath.size() > 4 ? devicePath.substr(4) : L"");
}

std::int32_t UsbStatusFromReply(std::optional<std::uint8_t> firstByte) {
  if (!firstByte) return PT_STATUS_UNKNOWN;
  return *firstByte == kUsbReady ? PT_STATUS_READY : PT_STATUS_PAPER;
}

bool NameHasSegment(const std::wstring& keyName, const std::wstring& segment) {
  // Case is ignored on both sides; an empty segment matches nothing, though every name contains
  // it.
  return !segment.empty() && Upper(keyName).find(Upper(segment)) != std::wstring::npos;
}
