#include "UnattendedRun.h"

#include <winspool.h>

#include "TestEnvironment.h"

namespace unattended {

std::wstring CopyPackage(bool withPortLibrary) {
  const std::wstring folder = testenv::MakeScratchDir(L"package");
  if (!testenv::CopyTree(testenv::DistDir(), folder)) return {};
  if (!withPortLibrary) DeleteFileW((folder + L"\\Quirnel.dll").c_str());
  return folder;
}

long RunSetup(const std::wstring& folder, const std::wstring& arguments) {
  std::wstring commandLine = L"\"" + folder + L"\\Setup.exe\" " + arguments;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &process))
    return -1;
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0 || !GetExitCodeProcess(process.hProcess, &code))
    code = static_cast<DWORD>(-1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<long>(code);
}

fakes::FakeUsbPrinter UsbPrinter(DWORD portNumber, const std::string& emulator) {
  return {L"VID_0483&PID_5720", L"E2E000" + std::to_wstring(portNumber), portNumber, REG_DWORD, emulator};
}

Queue FindQueue(const std::wstring& name) {
  Queue queue;
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &printer, nullptr)) return queue;
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> buffer(needed);
  if (needed && GetPrinterW(printer, 2, buffer.data(), needed, &needed)) {
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    queue.exists = true;
    queue.port = info->pPortName ? info->pPortName : L"";
    queue.driver = info->pDriverName ? info->pDriverName : L"";
  }
  ClosePrinter(printer);
  return queue;
}

std::vector<std::wstring> QueueNames() {
  DWORD needed = 0, count = 0;
  EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  std::vector<std::wstring> names;
  if (needed && EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &count)) {
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) names.push_back(info[i].pPrinterName);
  }
  return names;
}

std::vector<std::wstring> DriverNames() {
  DWORD needed = 0, count = 0;
  EnumPrinterDriversW(nullptr, nullptr, 1, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  std::vector<std::wstring> names;
  if (needed && EnumPrinterDriversW(nullptr, nullptr, 1, buffer.data(), needed, &needed, &count)) {
    const auto* info = reinterpret_cast<const DRIVER_INFO_1W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) names.push_back(info[i].pName);
  }
  return names;
}

std::wstring DefaultPrinter() {
  wchar_t name[512] = {};
  DWORD size = 512;
  return GetDefaultPrinterW(name, &size) ? name : L"";
}

}  // namespace unattended
