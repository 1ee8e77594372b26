#include "Screenshot.h"

#include <windows.h>

#include "TestEnvironment.h"
#include "common/win32/Handles.h"

namespace {

// Held while a window sits in the corner: creating a folder is atomic for
// every process, whatever Wine server it runs under.
class CornerLock {
 public:
  explicit CornerLock(const std::string& dir) : path_(testenv::WindowsPathOf(dir + "/.corner-lock")) {
    CreateDirectoryW(testenv::WindowsPathOf(dir).c_str(), nullptr);
    for (int i = 0; i < 1200 && !held_; ++i) {
      held_ = CreateDirectoryW(path_.c_str(), nullptr) != FALSE;
      if (!held_) Sleep(50);
    }
  }
  CornerLock(const CornerLock&) = delete;
  CornerLock& operator=(const CornerLock&) = delete;
  ~CornerLock() {
    if (held_) RemoveDirectoryW(path_.c_str());
  }
  bool Held() const { return held_; }

 private:
  std::wstring path_;
  bool held_ = false;
};

void Settle(HWND window) {
  DWORD_PTR ignored = 0;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &ignored);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  Sleep(300);  // lets the X server show what was painted
}

}  // namespace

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
  const win32::UniqueHandle process(shell.hProcess), thread(shell.hThread);
  for (int i = 0; i < 600; ++i) {
    if (GetFileAttributesW(pngPath.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    if (GetFileAttributesW(failedPath.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    Sleep(50);
  }
  return false;
}

bool CaptureWindow(HWND window, bool clientArea, const std::string& dir, const std::string& name) {
  const CornerLock lock(dir);
  if (!lock.Held()) return false;
  RECT before = {};
  GetWindowRect(window, &before);
  const int width = before.right - before.left, height = before.bottom - before.top;
  SetWindowPos(window, HWND_TOPMOST, GetSystemMetrics(SM_CXSCREEN) - width, GetSystemMetrics(SM_CYSCREEN) - height, 0,
               0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  Settle(window);
  RECT area = {};
  if (clientArea) {
    // Without a window manager nobody draws the frame.
    GetClientRect(window, &area);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
  } else {
    GetWindowRect(window, &area);
  }
  const std::string crop = std::to_string(area.right - area.left) + "x" + std::to_string(area.bottom - area.top) +
                           "+" + std::to_string(area.left) + "+" + std::to_string(area.top);
  const bool taken = CaptureX11("-root", "-crop " + crop + " +repage", dir + "/" + name + ".png");
  SetWindowPos(window, HWND_NOTOPMOST, before.left, before.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  return taken;
}

}  // namespace testenv
