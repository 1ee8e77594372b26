/*
 * Enumerates present USB device interfaces through SetupAPI and, for one of those paths, collects
 * the printer port numbers stored in the registry. PrinterPortNumbers reduces the path to its
 * instance segment and reads "Port Number" from every printer-class subkey whose name contains it.
 */
#include "UsbPrinterDevices.h"

#include <setupapi.h>

#include <memory>

#include "UsbRules.h"

namespace {

const GUID kUsbDeviceInterface = {0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};
const wchar_t kPrinterClassKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\DeviceClasses\\{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
constexpr DWORD kMaxKeyName = 256;

bool DevicePathAt(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& item, std::wstring& path) {
  DWORD size = 0;
  // This first call only reports the size needed; the detail structure has a variable length, so
  // the buffer is allocated to that size.
  SetupDiGetDeviceInterfaceDetailW(set, &item, nullptr, 0, &size, nullptr);
  if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return false;
  auto space = std::make_unique<BYTE[]>(size);
  auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(space.get());
  // cbSize takes the fixed structure size, not the allocated size, as the second call requires.
  detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
  if (!SetupDiGetDeviceInterfaceDetailW(set, &item, detail, size, nullptr, nullptr)) return false;
  path = detail->DevicePath;
  return true;
}

bool ReadPortNumber(HKEY classKey, const std::wstring& subkey, DWORD& number) {
  HKEY parameters;
  if (RegOpenKeyExW(classKey, (subkey + L"\\#\\Device Parameters").c_str(), 0, KEY_READ, &parameters) != ERROR_SUCCESS)
    return false;
  DWORD type = 0, size = sizeof number;
  const LONG result =
      RegQueryValueExW(parameters, L"Port Number", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size);
  RegCloseKey(parameters);
  // A value of another type or length counts as absent even when the query succeeded.
  return result == ERROR_SUCCESS && type == REG_DWORD && size == sizeof number;
}

}  // namespace

bool ForEachUsbDevicePath(const std::function<bool(const std::wstring& path)>& visit) {
  HDEVINFO set = SetupDiGetClassDevsW(&kUsbDeviceInterface, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (set == INVALID_HANDLE_VALUE) return false;
  SP_DEVICE_INTERFACE_DATA item = {};
  item.cbSize = sizeof item;
  std::wstring path;
  // The same item is refilled at each index; the loop ends at the first index for which the call
  // fails.
  for (DWORD index = 0; SetupDiEnumDeviceInterfaces(set, nullptr, &kUsbDeviceInterface, index, &item); ++index) {
    if (!DevicePathAt(set, item, path) || !visit(path)) break;
  }
  SetupDiDestroyDeviceInfoList(set);
  // True once the set was obtained, whether or not the visitor stopped early.
  return true;
}

std::vector<DWORD> PrinterPortNumbers(const std::wstring& devicePath) {
  std::vector<DWORD> numbers;
  const std::wstring segment = InstanceSegment(devicePath);
  HKEY classKey;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPrinterClassKey, 0, KEY_READ, &classKey) != ERROR_SUCCESS) return numbers;
  wchar_t name[kMaxKeyName];
  DWORD length = kMaxKeyName;
  // RegEnumKeyExW overwrites length with the name's length, so it is reset to the buffer size
  // before each call.
  for (DWORD index = 0; RegEnumKeyExW(classKey, index, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++index, length = kMaxKeyName) {
    DWORD number = 0;
    if (NameHasSegment(name, segment) && ReadPortNumber(classKey, name, number)) numbers.push_back(number);
  }
  RegCloseKey(classKey);
  return numbers;
}
