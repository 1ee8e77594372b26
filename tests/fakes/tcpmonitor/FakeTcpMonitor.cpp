// Implements the configuration interface ("AddPort") and the port list of a
// port monitor, which is what the installer uses of the Standard TCP/IP one.
#include <windows.h>
#include <winspool.h>
#include <winsplp.h>

#include <string>
#include <vector>

#include "FakeTcpMonitorRegistry.h"
#include "common/win32/Handles.h"
#include "wizard/StandardTcpPort.h"

namespace {

// An empty sub opens the record's root key; otherwise a name such as "Ports\\IP_1" opens that key
// below it. The key is created when absent, so a fresh record can be read and written without
// setup.
win32::RegistryKey OpenRecord(const std::wstring& sub = L"") {
  win32::RegistryKey key;
  const std::wstring path = sub.empty() ? kFakeTcpMonitorKey : std::wstring(kFakeTcpMonitorKey) + L"\\" + sub;
  RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr);
  return key;
}

// A missing value leaves the initial 0, so the first AddPort call reads 0 and stores 1.
DWORD ReadNumber(HKEY key, const wchar_t* name) {
  DWORD value = 0, size = sizeof value;
  RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
  return value;
}

void WriteNumber(HKEY key, const wchar_t* name, DWORD value) {
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

void WriteText(HKEY key, const wchar_t* name, const wchar_t* text) {
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                 static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
}

// Lists the subkey names under Ports in enumeration order and stops at the first index whose
// enumeration does not succeed.
std::vector<std::wstring> PortNames() {
  std::vector<std::wstring> names;
  const win32::RegistryKey ports = OpenRecord(L"Ports");
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = 256;
    if (RegEnumKeyExW(ports.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name);
  }
  return names;
}

// Counts one more call and tells whether the test asked for a refusal.
bool CountAddPortCall() {
  const win32::RegistryKey record = OpenRecord();
  WriteNumber(record.get(), L"AddPortCalls", ReadNumber(record.get(), L"AddPortCalls") + 1);
  return ReadNumber(record.get(), L"Refuse") != 0;
}

// The call is counted and the refusal checked before the input is validated, so refused and
// malformed calls are counted alike. The PORT_DATA_1 is copied out before use, so the input buffer
// needs no particular alignment. A port is keyed by its name, so adding the same name again
// overwrites its values.
DWORD AddPort(const BYTE* input, DWORD size) {
  const bool refuse = CountAddPortCall();
  if (refuse) return ERROR_ACCESS_DENIED;
  if (!input || size < sizeof(PORT_DATA_1)) return ERROR_INVALID_PARAMETER;
  PORT_DATA_1 data;
  memcpy(&data, input, sizeof data);
  const win32::RegistryKey port = OpenRecord(std::wstring(L"Ports\\") + data.sztPortName);
  WriteText(port.get(), L"HostAddress", data.sztHostAddress);
  WriteText(port.get(), L"IPAddress", data.sztIPAddress);
  WriteNumber(port.get(), L"Version", data.dwVersion);
  WriteNumber(port.get(), L"Protocol", data.dwProtocol);
  WriteNumber(port.get(), L"Size", data.cbSize);
  WriteNumber(port.get(), L"PortNumber", data.dwPortNumber);
  WriteNumber(port.get(), L"SNMPEnabled", data.dwSNMPEnabled);
  WriteNumber(port.get(), L"SNMPDevIndex", data.dwSNMPDevIndex);
  WriteNumber(port.get(), L"DoubleSpool", data.dwDoubleSpool);
  return ERROR_SUCCESS;
}

constexpr wchar_t kMonitorName[] = L"Standard TCP/IP Port";

// With too little room it reports the needed size, returns no entries and fails with
// ERROR_INSUFFICIENT_BUFFER; with enough room it fills the buffer. Only levels 1 and 2 are served.
BOOL WINAPI EnumPorts(HANDLE, LPWSTR, DWORD level, LPBYTE ports, DWORD size, LPDWORD needed, LPDWORD returned) {
  if (level != 1 && level != 2) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  const std::vector<std::wstring> names = PortNames();
  const size_t entry = level == 1 ? sizeof(PORT_INFO_1W) : sizeof(PORT_INFO_2W);
  // For example, level 1 with the single port "IP_1" needs sizeof(PORT_INFO_1W) bytes plus (4 + 1)
  // * 2 = 10 bytes of text.
  size_t total = names.size() * entry;
  // Level 2 carries the monitor's name twice: as monitor and as description
  // (the spooler copies both without looking for null).
  for (const std::wstring& name : names) total += (name.size() + 1 + (level == 2 ? 2 * (wcslen(kMonitorName) + 1) : 0)) * 2;
  *needed = static_cast<DWORD>(total);
  *returned = 0;
  // A null buffer is accepted only when nothing is needed, that is, when there are no ports.
  if (total > size || (total && !ports)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  // Structures first, their texts from the end of the buffer backwards.
  auto* text = reinterpret_cast<wchar_t*>(ports + total);
  // Moves the pointer back, in wchar_t units, by the string plus its null, copies the string there
  // and returns where it landed. Because total counted every string, the last string placed ends
  // just after the structures.
  const auto place = [&text](const std::wstring& value) {
    text -= value.size() + 1;
    memcpy(text, value.c_str(), (value.size() + 1) * sizeof(wchar_t));
    return text;
  };
  for (size_t i = 0; i < names.size(); ++i) {
    if (level == 1) {
      reinterpret_cast<PORT_INFO_1W*>(ports)[i].pName = place(names[i]);
    } else {
      PORT_INFO_2W& info = reinterpret_cast<PORT_INFO_2W*>(ports)[i];
      // Zeroed first, so the fields not set below hold 0.
      info = {};
      info.pPortName = place(names[i]);
      info.pMonitorName = place(kMonitorName);
      info.pDescription = place(kMonitorName);
      info.fPortType = PORT_TYPE_WRITE;
    }
  }
  *returned = static_cast<DWORD>(names.size());
  return TRUE;
}

// The handle is a fixed nonzero value that XcvDataPort and XcvClosePort never look at; the monitor
// keeps no per-handle state.
BOOL WINAPI XcvOpenPort(HANDLE, LPCWSTR, ACCESS_MASK, PHANDLE xcv) {
  *xcv = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x7C0));
  return TRUE;
}

// Only "AddPort" is served, and nothing goes to the output buffer. Any other command gets
// ERROR_INVALID_FUNCTION.
DWORD WINAPI XcvDataPort(HANDLE, LPCWSTR command, PBYTE input, DWORD size, PBYTE, DWORD, PDWORD needed) {
  if (needed) *needed = 0;
  return wcscmp(command, L"AddPort") == 0 ? AddPort(input, size) : ERROR_INVALID_FUNCTION;
}

BOOL WINAPI XcvClosePort(HANDLE) { return TRUE; }

VOID WINAPI Shutdown(HANDLE) {}

// Built once at load. Only these five functions are filled; every other entry stays zero from the
// value-initialisation.
MONITOR2 monitor = [] {
  MONITOR2 m = {};
  m.cbSize = sizeof m;
  m.pfnEnumPorts = EnumPorts;
  m.pfnXcvOpenPort = XcvOpenPort;
  m.pfnXcvDataPort = XcvDataPort;
  m.pfnXcvClosePort = XcvClosePort;
  m.pfnShutdown = Shutdown;
  return m;
}();

}  // namespace

// The spooler's entry point: it returns the single static MONITOR2 and a fixed handle that none of
// the functions reads.
extern "C" LPMONITOR2 WINAPI InitializePrintMonitor2(PMONITORINIT, PHANDLE handle) {
  *handle = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x7C1));
  return &monitor;
}
