// A thousand open, write, close cycles on a USB and a TCP printer leave no
// thread, handle or connection behind.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include "FakePrinters.h"
#include "FakeUsbBus.h"
#include "PortTestSupport.h"

namespace {

using namespace porttest;

constexpr int kCycles = 1000;

// Walks a system-wide thread snapshot counting threads owned by this process; a failed snapshot
// yields zero.
DWORD ThreadCount() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  DWORD n = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    n += entry.th32OwnerProcessID == GetCurrentProcessId();
  CloseHandle(snapshot);
  return n;
}

DWORD HandleCount() {
  DWORD n = 0;
  GetProcessHandleCount(GetCurrentProcess(), &n);
  return n;
}

bool Cycle(const std::wstring& name) {
  PT_HANDLE port = PT_OpenPort(name.c_str());
  if (!port) return false;
  // No read is asked for, and the cycle counts only if all six bytes were written.
  const bool written = Io(port, "cycle;", 0).written == 6;
  // Close is still attempted after a short write, so a failed write leaks nothing itself.
  return PT_ClosePort(port) && written;
}

size_t Count(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

void ExpectCyclesLeaveNothingBehind(const std::wstring& name) {
  // The warm-up lets threads and handles created once per process appear before the baseline is
  // taken, so only per-cycle leaks change the counts.
  ASSERT_TRUE(Cycle(name)) << "warm-up";
  const DWORD threads = ThreadCount(), handles = HandleCount();
  int failed = 0;
  for (int i = 0; i < kCycles; ++i) failed += !Cycle(name);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(ThreadCount(), threads);
  EXPECT_EQ(HandleCount(), handles);
}

TEST(PortLifetimeTest, UsbCyclesLeaveNothingBehind) {
  ASSERT_TRUE(fakes::PlugIn({{L"VID_0483&PID_5720", L"LIFE0001", 1, REG_DWORD, "U"}}));
  ExpectCyclesLeaveNothingBehind(L"USBvid_0483&pid_5720:1");
}

TEST(PortLifetimeTest, TcpCyclesLeaveNothingBehindAndCloseEveryConnection) {
  const std::string port = fakes::PrinterLine("T");
  ExpectCyclesLeaveNothingBehind(L"127.0.0.1:" + std::wstring(port.begin(), port.end()));
  std::string events;
  // Polls for about two seconds, since the fake printer may note a close after the port has
  // returned.
  for (int i = 0; i < 200; ++i, Sleep(10)) {
    events = fakes::PrinterEvents("T");
    if (Count(events, "accept") == Count(events, "close")) break;
  }
  // One accept per cycle plus the warm-up.
  EXPECT_EQ(Count(events, "accept"), size_t(kCycles + 1));
  EXPECT_EQ(Count(events, "close"), Count(events, "accept"));
}

}  // namespace
