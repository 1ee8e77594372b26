/*
 * Helpers shared by the port-library tests under Wine. They count this process's threads by where
 * each one started, and count its handles from the system handle table. They poll a condition
 * until a deadline, gather IO_MSG_DATA and IO_MSG_STATUS messages in a message-only window, and
 * check that writes held up by a stalled emulator printer arrive whole. Procedure fills Received
 * only while WaitFor or DataOf pumps messages, so both must run on the thread that built the
 * window. Eventually drives every wait here.
 */
#include "WineTestSupport.h"

#include <gtest/gtest.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <string>

#include "FakePrinters.h"
#include "TestEnvironment.h"
#include "quirnel.h"

namespace porttest {

namespace {

// Looks up an ntdll export by name and casts it to the caller's Function type. Nothing checks that
// this type matches the export.
template <class Function>
Function NtFunction(const char* name) {
  // Through void(*)(), the generic function pointer type, as FARPROC fits no signature.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name)));
}

// A thread counts as starting in the image when its Win32 start address lies in [lpBaseOfDll,
// lpBaseOfDll + SizeOfImage). A thread that cannot be opened, such as one that exited after the
// snapshot, counts as not starting there, and so does one whose query fails.
bool StartsIn(DWORD threadId, const MODULEINFO& image) {
  using QueryThread = LONG(NTAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);
  // Resolved on the first call and then kept for the life of the process.
  static const auto query = NtFunction<QueryThread>("NtQueryInformationThread");
  constexpr ULONG kThreadQuerySetWin32StartAddress = 9;
  HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId);
  if (!thread) return false;
  void* start = nullptr;
  const bool known = query(thread, kThreadQuerySetWin32StartAddress, &start, sizeof(start), nullptr) == 0;
  // The handle is closed before the comparison, so every path after a successful open releases it.
  CloseHandle(thread);
  auto* base = static_cast<char*>(image.lpBaseOfDll);
  return known && start >= base && start < base + image.SizeOfImage;
}

}  // namespace

// Returns -1 when the module's bounds or the snapshot cannot be had; otherwise the count, which
// may be 0.
int ThreadsStartedIn(HMODULE module) {
  MODULEINFO image = {};
  if (!GetModuleInformation(GetCurrentProcess(), module, &image, sizeof(image))) return -1;
  // The snapshot lists the threads of every process, so the loop keeps only those owned by this
  // one.
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  THREADENTRY32 entry = {};
  // Thread32First needs dwSize set before the first call.
  entry.dwSize = sizeof(entry);
  int count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId() && StartsIn(entry.th32ThreadID, image)) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

// GetProcessHandleCount answers 0 under Wine; the system handle table is exact.
int HandleCount() {
  // One record of the table filled for kSystemHandleInformation. Only process is read, but the
  // other fields fix the record size, so that entry[i] lands on record i.
  struct Entry {
    ULONG process;
    BYTE type, flags;
    USHORT handle;
    void* object;
    ACCESS_MASK access;
  };
  using QuerySystem = LONG(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
  static const auto query = NtFunction<QuerySystem>("NtQuerySystemInformation");
  constexpr ULONG kSystemHandleInformation = 16;
  // Starts at 1 MiB and doubles after any failing status. The sizes 1, 2, 4 … 64 MiB are tried,
  // seven calls at most, and then -1 is returned. The needed value is not used.
  std::vector<char> table(1 << 20);
  for (;;) {
    ULONG needed = 0;
    const LONG status = query(kSystemHandleInformation, table.data(), static_cast<ULONG>(table.size()), &needed);
    if (status == 0) break;
    if (table.size() >= (64u << 20)) return -1;
    table.resize(table.size() * 2);
  }
  // The buffer starts with the record count. The records begin one pointer width in, which on
  // 64-bit skips the padding after the 32-bit count.
  const ULONG entries = *reinterpret_cast<const ULONG*>(table.data());
  const auto* entry = reinterpret_cast<const Entry*>(table.data() + sizeof(void*));
  int count = 0;
  // Each record owned by this process id adds 1, since the bool converts to 0 or 1.
  for (ULONG i = 0; i < entries; ++i) count += entry[i].process == GetCurrentProcessId();
  return count;
}

// done() is tried before the deadline is checked, so a wait of 0 ms still evaluates it once.
// Between tries it sleeps 10 ms.
bool Eventually(const std::function<bool()>& done, DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(10);
  }
}

NotificationWindow::NotificationWindow() {
  static const wchar_t* kClass = L"PortNotificationWindow";
  WNDCLASSW wc = {};
  wc.lpfnWndProc = Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClass;
  // Registration fails once the class exists, as it does for a second window. The result is
  // ignored, and CreateWindowExW uses the class already registered.
  RegisterClassW(&wc);
  window_ = CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  // The pointer is stored only after creation. Messages handled inside CreateWindowExW find none,
  // and Procedure hands them to DefWindowProcW.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

NotificationWindow::~NotificationWindow() { DestroyWindow(window_); }

LRESULT CALLBACK NotificationWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<NotificationWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && (message == IO_MSG_DATA || message == IO_MSG_STATUS)) {
    Notification n{message, wParam, {}};
    if (message == IO_MSG_DATA) {
      // For IO_MSG_DATA, lParam points at wParam bytes on the process heap. The receiver owns that
      // block: it copies the bytes, then frees the block, and a failed HeapFree fails the test.
      auto* copy = reinterpret_cast<const char*>(lParam);
      n.bytes.assign(copy, copy + wParam);
      EXPECT_TRUE(HeapFree(GetProcessHeap(), 0, reinterpret_cast<void*>(lParam)));
    }
    // IO_MSG_STATUS keeps only its wParam, with bytes left empty.
    self->Received.push_back(n);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Each poll dispatches every message waiting for this thread. Nothing clears Received, so
// notifications from earlier calls also satisfy the wait.
bool NotificationWindow::WaitFor(UINT message, DWORD milliseconds) {
  return Eventually(
      [&] {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        for (const Notification& n : Received)
          if (n.message == message) return true;
        return false;
      },
      milliseconds);
}

// Each poll pumps for up to 50 ms and rebuilds data from every IO_MSG_DATA entry, in arrival
// order. The 5-second Eventually result is ignored, so fewer bytes than size can come back; the
// caller compares sizes.
std::string NotificationWindow::DataOf(std::size_t size) {
  std::string data;
  Eventually([&] {
    WaitFor(IO_MSG_DATA, 50);
    data.clear();
    for (const Notification& n : Received)
      if (n.message == IO_MSG_DATA) data += n.bytes;
    return data.size() >= size;
  });
  return data;
}

std::string ReadUnixFile(const std::string& unixPath) {
  return testenv::ReadFileBytes(testenv::WindowsPathOf(unixPath));
}

std::string NumberedJob(const std::string& name, std::size_t size) {
  std::string job;
  // The extra 64 leaves room for the last line's overshoot before the cut.
  job.reserve(size + 64);
  for (int line = 0; job.size() < size; ++line) job += name + " line " + std::to_string(line) + "\n";
  job.resize(size);
  return job;
}

namespace {

// length goes in as the byte count and comes back as PT_IO leaves it; flags takes PT_IO's return
// value.
std::int32_t WriteTimed(PT_HANDLE port, const std::string& bytes, std::uint32_t& flags) {
  std::int32_t length = static_cast<std::int32_t>(bytes.size());
  flags = PT_IO(port, reinterpret_cast<const uint8_t*>(bytes.data()), &length, nullptr, nullptr);
  return length;
}

}  // namespace

void ExpectStalledJobsArriveWhole(PT_HANDLE port, const std::string& printer, std::size_t jobSize) {
  const auto tell = [&](const char* command) { return fakes::TellPrinter(printer, command); };
  const auto record = [&] { return fakes::PrinterRecord(printer); };
  // Bytes recorded earlier; only what is appended after them is compared.
  const std::string before = record();
  const std::string job = NumberedJob("job", jobSize);
  const std::string receipt = "\x1b@" + NumberedJob("receipt", 3800) + "\x1dV\x42";
  ASSERT_TRUE(PT_SetTimeout(port, 1000));
  ASSERT_TRUE(tell("stall"));
  std::uint32_t flags = 0;
  // With the printer stalled and a 1 s timeout, the call should return minus the job's length,
  // with PT_IO_WRITTEN.
  EXPECT_EQ(WriteTimed(port, job, flags), -static_cast<std::int32_t>(job.size()));
  EXPECT_EQ(flags, unsigned(PT_IO_WRITTEN));
  EXPECT_EQ(WriteTimed(port, receipt, flags), -static_cast<std::int32_t>(receipt.size())) << "queued behind the job";
  EXPECT_EQ(flags, unsigned(PT_IO_WRITTEN));
  ASSERT_TRUE(tell("resume"));
  const std::size_t expected = before.size() + job.size() + receipt.size();
  std::string got;
  // Polls for up to 60 s, since the whole job must drain after resume.
  EXPECT_TRUE(Eventually(
      [&] {
        got = record();
        return got.size() >= expected;
      },
      60000))
      << got.size() - before.size() << " of " << job.size() + receipt.size() << " bytes arrived";
  EXPECT_EQ(got.size(), expected);
  // Compares everything past the old end against job followed by receipt, which catches both
  // reordering and altered bytes.
  EXPECT_TRUE(got.compare(before.size(), std::string::npos, job + receipt) == 0) << "bytes out of order or altered";
  ASSERT_TRUE(PT_SetTimeout(port, 5000));
  // "after the stall;" is 16 bytes. A plain 16 means the write finished within its call under the
  // 5 s timeout.
  EXPECT_EQ(WriteTimed(port, "after the stall;", flags), 16);
}

}  // namespace porttest
