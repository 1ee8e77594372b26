#include "UnattendedRun.h"

#include <winspool.h>

#include "TestEnvironment.h"
#include "common/win32/Handles.h"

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
  const win32::UniqueHandle thread(process.hThread), program(process.hProcess);
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(program.get(), 120000) != WAIT_OBJECT_0 || !GetExitCodeProcess(program.get(), &code))
    code = static_cast<DWORD>(-1);
  return static_cast<long>(code);
}

fakes::FakeUsbPrinter UsbPrinter(DWORD portNumber, const std::string& emulator) {
  return {L"VID_0483&PID_5720", L"E2E000" + std::to_wstring(portNumber), portNumber, REG_DWORD, emulator};
}

}  // namespace unattended
