#pragma once
// What the port-library tests under Wine share: counting the process's threads
// and handles, a message-only window that collects the library's notifications,
// and polling a condition for a bounded time.
#include <windows.h>

#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "quirnel.h"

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
  // Pumps messages until IO_MSG_DATA has brought at least size bytes (or 5
  // seconds have passed); all the bytes the messages brought, in order.
  std::string DataOf(std::size_t size);
  std::vector<Notification> Received;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
};

// Whole contents of a file given by its Unix path (through Z:).
std::string ReadUnixFile(const std::string& unixPath);

// Print data that shows where every byte belongs: numbered lines up to size.
std::string NumberedJob(const std::string& name, std::size_t size);

// The emulator printer (tests/fakes/with-printers name) behind port stops
// reading (cover open, paper change). A job of jobSize bytes, larger than the
// line's buffers, and a receipt queued behind it both outlive their calls
// (PT_IO gives minus their lengths, timeout 1 s); once the printer reads
// again both arrive whole and in order, and the next write goes out at once.
void ExpectStalledJobsArriveWhole(PT_HANDLE port, const std::string& printer, std::size_t jobSize);

}  // namespace porttest
