#include "Screenshot.h"

#include <windows.h>

#include "TestEnvironment.h"

namespace testenv {

bool CaptureX11(const std::string& xwdArgs, const std::string& convertArgs, const std::string& png) {
  const std::string dir = png.substr(0, png.find_last_of('/'));
  // The X server now and then refuses a read of the screen while other tests
  // open and close windows on it: the grab is tried again before giving up.
  const std::string grab = "DISPLAY='" + Variable("DISPLAY") + "' /usr/bin/xwd -silent " + xwdArgs +
                           " | /usr/bin/convert xwd:- " + convertArgs + " -strip png:'" + png + ".part'";
  const std::string script = "mkdir -p '" + dir + "' && { for try in 1 2 3 4 5; do " + grab +
                             " && break; sleep 0.5; done; } && [ -s '" + png + ".part' ] && mv '" + png + ".part' '" +
                             png + "' || touch '" + png + ".failed'";
  std::wstring command = L"Z:\\bin\\sh -c \"" + std::wstring(script.begin(), script.end()) + L"\"";
  const std::wstring pngPath = WindowsPathOf(png);
  const std::wstring failedPath = WindowsPathOf(png + ".failed");
  DeleteFileW(pngPath.c_str());
  DeleteFileW(failedPath.c_str());
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION shell = {};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &shell))
    return false;
  // A Unix program gives no process handle to wait on: watch for its file.
  if (shell.hProcess) CloseHandle(shell.hProcess);
  if (shell.hThread) CloseHandle(shell.hThread);
  for (int i = 0; i < 600; ++i) {
    if (GetFileAttributesW(pngPath.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    if (GetFileAttributesW(failedPath.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    Sleep(50);
  }
  return false;
}

}  // namespace testenv
