/*
 * Makes fake USB printers appear in the registry and feeds the test driver that serves them.
 * PlugIn writes each printer's USB interface and instance entries and its optional port number.
 * For a printer with an emulator it also writes a parameters subkey numbered by the printer's list
 * position. The driver is started once at the end, and only when some printer has an emulator.
 * Unplug deletes the interface and instance trees and Replug writes them back, leaving the port
 * number and driver parameters in place. SetStatusByte changes the status value that the driver
 * reads on each status request.
 */
#include "FakeUsbBus.h"

#include <algorithm>
#include <cwctype>

#include "FakePrinters.h"
#include "TestDriver.h"

namespace fakes {
namespace {

const wchar_t kUsbInterface[] = L"{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
const wchar_t kPrinterInterface[] = L"{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
const wchar_t kUsbClass[] = L"{36fc9e60-c465-11cf-8056-444553540000}";
const wchar_t kClasses[] = L"SYSTEM\\CurrentControlSet\\Control\\DeviceClasses\\";
const wchar_t kService[] = L"FakeUsbPrint";

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return text;
}

std::wstring InterfaceKey(const FakeUsbPrinter& p) {
  return std::wstring(kClasses) + kUsbInterface + L"\\##?#USB#" + p.vendorProduct + L"#" + p.serial + L"#" + kUsbInterface;
}

std::wstring InstanceKey(const FakeUsbPrinter& p) {
  return L"SYSTEM\\CurrentControlSet\\Enum\\USB\\" + p.vendorProduct + L"\\" + p.serial;
}

std::wstring PortKey(const FakeUsbPrinter& p) {
  return std::wstring(kClasses) + kPrinterInterface + L"\\##?#USBPRINT#FakePrinter#" + p.serial + L"#" + kPrinterInterface +
         L"\\#\\Device Parameters";
}

// Creates the key path when missing, so each writer can target keys that do not exist yet.
bool SetValue(const std::wstring& key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
  HKEY h;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr) != ERROR_SUCCESS)
    return false;
  const bool ok = RegSetValueExW(h, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
  RegCloseKey(h);
  return ok;
}

bool SetText(const std::wstring& key, const wchar_t* name, const std::wstring& text) {
  return SetValue(key, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

bool SetNumber(const std::wstring& key, const wchar_t* name, DWORD number) {
  return SetValue(key, name, REG_DWORD, &number, sizeof number);
}

bool WritePresence(const FakeUsbPrinter& p) {
  const std::wstring key = InterfaceKey(p);
  return SetText(key, L"DeviceInstance", L"USB\\" + p.vendorProduct + L"\\" + p.serial) &&
         SetText(key + L"\\#", L"SymbolicLink", L"\\\\?\\USB#" + p.vendorProduct + L"#" + p.serial + L"#" + kUsbInterface) &&
         SetNumber(key + L"\\#\\Control", L"Linked", 1) && SetText(InstanceKey(p), L"ClassGUID", kUsbClass);
}

// With no port number nothing is written and the call succeeds. For example, 0x12345 with
// REG_BINARY stores the two bytes 0x45 0x23.
bool WritePortNumber(const FakeUsbPrinter& p) {
  if (!p.portNumber) return true;
  const DWORD number = *p.portNumber;
  if (p.portNumberType == REG_DWORD) return SetNumber(PortKey(p), L"Port Number", number);
  if (p.portNumberType == REG_SZ) return SetText(PortKey(p), L"Port Number", std::to_wstring(number));
  // Any other type: the number's two low bytes, as a device of another kind might store it.
  return SetValue(PortKey(p), L"Port Number", p.portNumberType, &number, 2);
}

// The subkey name is the printer's index in the PlugIn list, which SetStatusByte relies on. Link
// drops the four-character "\\?\" prefix of the lower-cased device path, and Status starts at
// 0x18.
bool WriteDevice(size_t index, const FakeUsbPrinter& p) {
  const std::wstring key = DriverParametersKey(kService) + std::to_wstring(index);
  const std::wstring path = DevicePath(p);
  return SetText(key, L"Link", path.substr(4)) && SetText(key, L"Line", L"\\??\\" + PrinterTerminal(p.emulator)) &&
         SetNumber(key, L"Status", 0x18);
}

}  // namespace

std::wstring DevicePath(const FakeUsbPrinter& p) {
  return Lower(L"\\\\?\\usb#" + p.vendorProduct + L"#" + p.serial + L"#" + kUsbInterface);
}

// A printer without an emulator still gets its presence and port number but no subkey, so subkey
// numbers can have gaps. The loop stops at the first failed write, leaving the entries of earlier
// printers in place.
bool PlugIn(const std::vector<FakeUsbPrinter>& printers) {
  bool served = false;
  for (size_t i = 0; i < printers.size(); ++i) {
    const FakeUsbPrinter& p = printers[i];
    if (!WritePresence(p) || !WritePortNumber(p)) return false;
    if (p.emulator.empty()) continue;
    if (!WriteDevice(i, p)) return false;
    served = true;
  }
  return !served || StartTestDriver(kService, L"fakeusbprint.sys");
}

// Both deletes must succeed, and the instance tree is not touched when the interface delete fails.
// Because deleting an already removed tree does not succeed, unplugging twice reports false.
bool Unplug(const FakeUsbPrinter& p) {
  return RegDeleteTreeW(HKEY_LOCAL_MACHINE, InterfaceKey(p).c_str()) == ERROR_SUCCESS &&
         RegDeleteTreeW(HKEY_LOCAL_MACHINE, InstanceKey(p).c_str()) == ERROR_SUCCESS;
}

bool Replug(const FakeUsbPrinter& p) { return WritePresence(p); }

// With no byte the Status value is removed. Only an existing key is opened, so an index that has
// no subkey reports false.
bool SetStatusByte(size_t index, std::optional<DWORD> byte) {
  const std::wstring key = DriverParametersKey(kService) + std::to_wstring(index);
  if (byte) return SetNumber(key, L"Status", *byte);
  HKEY h;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_SET_VALUE, &h) != ERROR_SUCCESS) return false;
  const LONG result = RegDeleteValueW(h, L"Status");
  RegCloseKey(h);
  return result == ERROR_SUCCESS;
}

}  // namespace fakes
