/*
 * Helpers for end-to-end runs of Setup.exe. CopyPackage copies the dist folder into a scratch
 * folder, and UseScratchLog sets the log variable in this process. RunSetup then starts Setup.exe
 * from that copy; the child inherits the variable because no environment block is passed, and
 * RunSetup waits for its exit code. LogMessages reads the log back, and the other helpers give the
 * spooler folder and fake printer descriptions that the tests check against.
 */
#include "UnattendedRun.h"

#include <winspool.h>

#include "TestEnvironment.h"
#include "common/win32/Handles.h"

namespace unattended {

std::wstring CopyPackage(bool withPortLibrary) {
  const std::wstring folder = testenv::MakeScratchDir(L"package");
  // An empty result means the copy failed; the missing DLL is only deleted from a complete copy.
  if (!testenv::CopyTree(testenv::DistDir(), folder)) return {};
  if (!withPortLibrary) DeleteFileW((folder + L"\\Quirnel.dll").c_str());
  return folder;
}

long RunSetup(const std::wstring& folder, const std::wstring& arguments, const std::wstring& startIn) {
  std::wstring commandLine = L"\"" + folder + L"\\Setup.exe\" " + arguments;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // A mutable buffer is passed because CreateProcessW may write into its command line argument.
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, (startIn.empty() ? folder : startIn).c_str(), &startup,
                      &process))
    return -1;
  const win32::UniqueHandle thread(process.hThread), program(process.hProcess);
  DWORD code = static_cast<DWORD>(-1);
  // A wait of 120000 ms (two minutes) that times out, or an unreadable code, falls back to
  // 0xFFFFFFFF, which becomes -1 as a 32-bit long.
  if (WaitForSingleObject(program.get(), 120000) != WAIT_OBJECT_0 || !GetExitCodeProcess(program.get(), &code))
    code = static_cast<DWORD>(-1);
  return static_cast<long>(code);
}

std::wstring UseScratchLog() {
  const std::wstring path = testenv::MakeScratchDir(L"log") + L"\\setup.log";
  SetEnvironmentVariableW(L"TESSALY_SETUP_LOG", path.c_str());
  return path;
}

std::vector<std::string> LogMessages(const std::wstring& path) {
  std::vector<std::string> messages;
  const std::string text = testenv::ReadFileBytes(path);
  // Only CRLF ends a line, and text ending in CRLF adds no empty last entry; for example "[t p]
  // Exit code 3\r\n" gives one entry, "Exit code 3". An empty file gives none.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // Only the first "] " counts; a line without one is kept whole.
    const std::size_t stamp = line.find("] ");
    messages.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return messages;
}

std::wstring DriverDirectory() {
  wchar_t buffer[MAX_PATH] = {};
  DWORD needed = 0;
  // If the call fails, the zeroed buffer yields an empty string.
  GetPrinterDriverDirectoryW(nullptr, const_cast<wchar_t*>(L"Windows x64"), 1, reinterpret_cast<LPBYTE>(buffer),
                             sizeof buffer, &needed);
  return buffer;
}

fakes::FakeUsbPrinter UsbPrinter(DWORD portNumber, const std::string& emulator) {
  // The port number also ends the serial, so port 2 gives "E2E0002" and two fake printers never
  // share a serial.
  return {L"VID_0483&PID_5720", L"E2E000" + std::to_wstring(portNumber), portNumber, REG_DWORD, emulator};
}

}  // namespace unattended
