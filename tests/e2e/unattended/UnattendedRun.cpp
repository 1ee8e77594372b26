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

}  // namespace unattended
