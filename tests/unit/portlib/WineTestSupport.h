#pragma once
// What the port-library tests under Wine share: counting the process's threads
// and handles, a message-only window that collects the library's notifications,
// and polling a condition for a bounded time.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace porttest {

// Threads of this process whose start address lies in module (Wine starts
// helper threads of its own now and then), and the process's open handles as
// the system's handle table lists them.
int ThreadsStartedIn(HMODULE module);
int HandleCount();

// True as soon as done() holds; false when it did not within milliseconds.
bool Eventually(const std::function<bool()>& done, DWORD milliseconds = 5000);

struct Notification {
  UINT message;
  WPARAM wParam;
  std::string bytes;  // IO_MSG_DATA: the copy, already freed with HeapFree
};

// A message-only window on the creating thread; Pump() dispatches its queue.
class NotificationWindow {
 public:
  NotificationWindow();
  ~NotificationWindow();
  HWND Handle() const { return window_; }
  // Pumps messages until one with this number arrived or the time is up.
  bool WaitFor(UINT message, DWORD milliseconds = 5000);
  std::vector<Notification> Received;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
};

// Whole contents of a file given by its Unix path (through Z:).
std::string ReadUnixFile(const std::string& unixPath);

}  // namespace porttest
