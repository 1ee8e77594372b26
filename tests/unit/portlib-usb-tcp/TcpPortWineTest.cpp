// TCP printers on 127.0.0.1: one answering emulator (T), one whose connection
// outlives the test (U), and one port whose connections are never accepted (H).
#include <gtest/gtest.h>

#include <thread>

#include "FakePrinters.h"
#include "PortTestSupport.h"
#include "TestEnvironment.h"
#include "WineTestSupport.h"

namespace {

using namespace porttest;

std::wstring Address(const char* printer, wchar_t separator = L':') {
  const std::string port = fakes::PrinterLine(printer);
  return L"127.0.0.1" + std::wstring(1, separator) + std::wstring(port.begin(), port.end());
}

size_t Count(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

TEST(TcpPortTest, WritesAndReadsThroughEitherSeparator) {
  for (wchar_t separator : {L':', L','}) {
    PT_HANDLE port = PT_OpenPort(Address("T", separator).c_str());
    ASSERT_TRUE(port);
    EXPECT_EQ(PT_PortStatus(port), PT_STATUS_READY);
    const std::string payload = std::string("receipt") + char(separator) + ";";
    const Exchange written = Io(port, payload, 0);
    EXPECT_EQ(written.result, uint32_t(PT_IO_WRITTEN));
    EXPECT_EQ(written.written, int32_t(payload.size()));
    EXPECT_TRUE(fakes::WaitForReceived("T", payload));

    const Exchange asked = Io(port, kIdentityRequest, 64);
    EXPECT_EQ(asked.result, uint32_t(PT_IO_WRITTEN + PT_IO_READ_DATA));
    EXPECT_EQ(asked.read, "T-MODEL");
    EXPECT_TRUE(PT_ClosePort(port));
  }
}

TEST(TcpPortTest, AddressWithoutAValidPortFieldFailsWithoutConnecting) {
  // Accepts only: the close of an earlier test's connection may be noted late.
  const size_t before = Count(fakes::PrinterEvents("T"), "accept");
  for (const wchar_t* name : {L"127.0.0.1", L"127.0.0.1:", L"127.0.0.1,"}) EXPECT_EQ(PT_OpenPort(name), nullptr);
  // A port number beyond 65535 would wrap round to the printer's.
  const std::string port = fakes::PrinterLine("T");
  EXPECT_EQ(PT_OpenPort((L"127.0.0.1:" + std::to_wstring(std::stoi(port) + 65536)).c_str()), nullptr);
  EXPECT_EQ(Count(fakes::PrinterEvents("T"), "accept"), before);
}

TEST(TcpPortTest, PeerClosingLeavesAValidHandleWithStatusZero) {
  PT_HANDLE port = PT_OpenPort(Address("T").c_str());
  ASSERT_TRUE(port);
  ASSERT_TRUE(fakes::TellPrinter("T", "drop"));
  int32_t status = PT_STATUS_READY;
  for (int i = 0; i < 500 && status != PT_STATUS_UNKNOWN; ++i, Sleep(10)) status = PT_PortStatus(port);
  EXPECT_EQ(status, PT_STATUS_UNKNOWN);
  EXPECT_TRUE(PT_SetTimeout(port, 200));
  EXPECT_NE(Io(port, "after-close", 0).result, uint32_t(PT_IO_NOTHING)) << "the handle is still registered";
  EXPECT_TRUE(PT_ClosePort(port));
}

TEST(TcpPortTest, ReadOfNothingWaitsFiveSecondsWhateverTheTimeout) {
  PT_HANDLE port = PT_OpenPort(Address("T").c_str());
  ASSERT_TRUE(port);
  ASSERT_TRUE(PT_SetTimeout(port, 100));
  const Exchange quiet = Io(port, "", 16);
  EXPECT_EQ(quiet.result, uint32_t(PT_IO_READ_NONE));
  EXPECT_TRUE(quiet.read.empty());
  EXPECT_GE(quiet.milliseconds, 4900u);
  EXPECT_TRUE(PT_ClosePort(port));
}

TEST(TcpPortTest, ConnectionNeverAcceptedFailsAfterFiveSeconds) {
  const DWORD start = GetTickCount();
  EXPECT_EQ(PT_OpenPort(Address("H").c_str()), nullptr);
  EXPECT_GE(GetTickCount() - start, 4900u);
}

// A port to printer T with window set, once T's answer to the identity
// request has reached the window.
void OpenWithAnswerInWindow(NotificationWindow& window, PT_HANDLE& port) {
  port = PT_OpenPort(Address("T").c_str());
  ASSERT_TRUE(port);
  ASSERT_TRUE(PT_SetHWND(port, window.Handle()));
  EXPECT_EQ(Io(port, kIdentityRequest, 0).result, uint32_t(PT_IO_WRITTEN));
  ASSERT_EQ(window.DataOf(7), "T-MODEL");
}

// A job into printer T while it stalls (the job outlives its call, with a
// timeout of one second), then receipt behind it with a timeout of twenty,
// while T is told command 300 ms later.
Exchange QueueBehindAStuckJob(PT_HANDLE port, const std::string& job, const std::string& receipt,
                              const char* command) {
  EXPECT_TRUE(PT_SetTimeout(port, 1000));
  EXPECT_TRUE(fakes::TellPrinter("T", "stall"));
  EXPECT_EQ(Io(port, job, 0).written, -int32_t(job.size()));
  std::thread later([command] {
    Sleep(300);
    fakes::TellPrinter("T", command);
  });
  EXPECT_TRUE(PT_SetTimeout(port, 20000));
  const Exchange queued = Io(port, receipt, 0);
  later.join();
  return queued;
}

TEST(TcpPortTest, StalledPrinterGetsTheJobAndTheReceiptWholeAndInOrder) {
  PT_HANDLE port = PT_OpenPort(Address("T").c_str());
  ASSERT_TRUE(port);
  // Larger than what the loopback buffers hold.
  ExpectStalledJobsArriveWhole(port, "T", 24 << 20);
  EXPECT_TRUE(PT_ClosePort(port));
}

TEST(TcpPortTest, WriteLeftPendingByAThreadThatEndsStillArrivesWhole) {
  PT_HANDLE port = PT_OpenPort(Address("T").c_str());
  ASSERT_TRUE(port);
  ASSERT_TRUE(PT_SetTimeout(port, 500));
  const std::string before = fakes::PrinterRecord("T");
  const std::string job = NumberedJob("thread", 24 << 20);
  ASSERT_TRUE(fakes::TellPrinter("T", "stall"));
  int32_t written = 0;
  std::thread([&] { written = Io(port, job, 0).written; }).join();
  EXPECT_EQ(written, -int32_t(job.size()));
  Sleep(200);
  ASSERT_TRUE(fakes::TellPrinter("T", "resume"));
  std::string got;
  EXPECT_TRUE(Eventually(
      [&] {
        got = fakes::PrinterRecord("T");
        return got.size() >= before.size() + job.size();
      },
      60000));
  EXPECT_EQ(got.size(), before.size() + job.size());
  EXPECT_TRUE(got.compare(before.size(), std::string::npos, job) == 0);
  EXPECT_TRUE(PT_ClosePort(port));
}

TEST(TcpPortTest, CloseGivesAStuckWriteTheTimeoutThenCancelsIt) {
  PT_HANDLE port = PT_OpenPort(Address("T").c_str());
  ASSERT_TRUE(port);
  ASSERT_TRUE(PT_SetTimeout(port, 600));
  ASSERT_TRUE(fakes::TellPrinter("T", "stall"));
  EXPECT_EQ(Io(port, NumberedJob("stuck", 24 << 20), 0).written, -(24 << 20));
  const DWORD start = GetTickCount();
  EXPECT_TRUE(PT_ClosePort(port));
  EXPECT_LT(GetTickCount() - start, 600u + 1500u);
  ASSERT_TRUE(fakes::TellPrinter("T", "resume"));

  // A write that succeeded is not lost by a close right after it.
  port = PT_OpenPort(Address("T").c_str());
  ASSERT_TRUE(port);
  EXPECT_EQ(Io(port, "closed-right-after;", 0).written, 19);
  EXPECT_TRUE(PT_ClosePort(port));
  EXPECT_TRUE(fakes::WaitForReceived("T", "closed-right-after;"));
}

// The job outlives its call; the printer reads again while the receipt waits
// behind it, and close comes while the job is still going.
TEST(TcpPortTest, WritesQueuedOrClosedBehindAStuckJobGetTheirOwnEnd) {
  PT_HANDLE port = PT_OpenPort(Address("T").c_str());
  ASSERT_TRUE(port);
  const std::string before = fakes::PrinterRecord("T");
  const std::string job = NumberedJob("queued", 24 << 20), receipt = NumberedJob("receipt", 3800);
  const Exchange queued = QueueBehindAStuckJob(port, job, receipt, "resume");
  EXPECT_EQ(queued.written, int32_t(receipt.size())) << "written once the job ahead of it was";
  EXPECT_LT(queued.milliseconds, 20000u);

  ASSERT_TRUE(PT_SetTimeout(port, 1000));
  ASSERT_TRUE(fakes::TellPrinter("T", "stall"));
  EXPECT_EQ(Io(port, job, 0).written, -int32_t(job.size()));
  ASSERT_TRUE(fakes::TellPrinter("T", "resume"));
  ASSERT_TRUE(PT_SetTimeout(port, 20000));
  EXPECT_TRUE(PT_ClosePort(port)) << "waits for the job to finish";
  std::string got;
  EXPECT_TRUE(Eventually(
      [&] {
        got = fakes::PrinterRecord("T");
        return got.size() >= before.size() + 2 * job.size() + receipt.size();
      },
      30000));
  EXPECT_TRUE(got.compare(before.size(), std::string::npos, job + receipt + job) == 0);
}

// The printer resets the connection while a job is stuck in it: the receipt
// queued behind the job is not written, and its caller hears so at once.
TEST(TcpPortTest, AWriteQueuedBehindAStuckJobFailsWhenTheConnectionResets) {
  PT_HANDLE port = PT_OpenPort(Address("T").c_str());
  ASSERT_TRUE(port);
  const Exchange queued =
      QueueBehindAStuckJob(port, NumberedJob("doomed", 24 << 20), NumberedJob("never", 3800), "reset");
  EXPECT_EQ(queued.written, 0);
  EXPECT_LT(queued.milliseconds, 20000u) << "not after the timeout";
  EXPECT_TRUE(PT_ClosePort(port));
  ASSERT_TRUE(fakes::TellPrinter("T", "resume"));
}

TEST(TcpPortTest, ResetConnectionFailsTheWriteAtOnce) {
  PT_HANDLE port = PT_OpenPort(Address("T").c_str());
  ASSERT_TRUE(port);
  ASSERT_TRUE(PT_SetTimeout(port, 3000));
  EXPECT_EQ(Io(port, "before-reset;", 0).written, 13);
  ASSERT_TRUE(fakes::WaitForReceived("T", "before-reset;"));
  ASSERT_TRUE(fakes::TellPrinter("T", "reset"));
  EXPECT_TRUE(Eventually([&] { return PT_PortStatus(port) == PT_STATUS_UNKNOWN; }));
  for (int i = 0; i < 2; ++i) {
    const Exchange failed = Io(port, "into-the-void;", 16);
    EXPECT_EQ(failed.result, uint32_t(PT_IO_WRITE_FAILED)) << i;
    EXPECT_EQ(failed.written, 0) << i;
    EXPECT_LT(failed.milliseconds, 1000u) << "not after the timeout";
  }
  EXPECT_TRUE(PT_ClosePort(port));
}

// With a window the reader has a receive pending, so the reset ends that
// receive: the port counts as closed at once, and nothing waits for a reader
// that is gone.
TEST(TcpPortTest, ResetWhileAWindowWaitsForDataClosesThePort) {
  NotificationWindow window;
  PT_HANDLE port = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenWithAnswerInWindow(window, port));
  ASSERT_TRUE(fakes::TellPrinter("T", "reset"));
  Sleep(500);  // the reset has reached the pending receive
  EXPECT_EQ(Io(port, "", 16).read, "T-MODEL") << "what the window was sent stays for a read";
  const Exchange read = Io(port, "", 16);
  EXPECT_EQ(read.result, uint32_t(PT_IO_READ_NONE));
  EXPECT_LT(read.milliseconds, 1000u) << "waited for a reader that has ended";
  EXPECT_EQ(PT_PortStatus(port), PT_STATUS_UNKNOWN);
  EXPECT_TRUE(PT_ClosePort(port));
}

TEST(TcpPortTest, ReadAfterThePrinterClosedReturnsAtOnce) {
  PT_HANDLE port = PT_OpenPort(Address("T").c_str());
  ASSERT_TRUE(port);
  ASSERT_TRUE(fakes::TellPrinter("T", "drop"));
  EXPECT_TRUE(Eventually([&] { return PT_PortStatus(port) == PT_STATUS_UNKNOWN; }));
  const Exchange read = Io(port, "", 16);
  EXPECT_EQ(read.result, uint32_t(PT_IO_READ_NONE));
  EXPECT_LT(read.milliseconds, 1000u);
  EXPECT_TRUE(PT_ClosePort(port));
}

TEST(TcpPortTest, ReplyLongerThanTheReadKeepsTheRestForTheNextRead) {
  PT_HANDLE port = PT_OpenPort(Address("T").c_str());
  ASSERT_TRUE(port);
  const Exchange first = Io(port, kIdentityRequest, 3);
  EXPECT_EQ(first.result, uint32_t(PT_IO_WRITTEN + PT_IO_READ_DATA));
  EXPECT_EQ(first.read, "T-M");
  Sleep(100);  // the whole reply is in
  const Exchange rest = Io(port, "", 16);
  EXPECT_EQ(rest.result, uint32_t(PT_IO_READ_DATA));
  EXPECT_EQ(rest.read, "ODEL");
  EXPECT_TRUE(PT_ClosePort(port));
}

TEST(TcpPortTest, ReceivedBytesReachTheWindowUntilItIsLetGo) {
  NotificationWindow window;
  PT_HANDLE port = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenWithAnswerInWindow(window, port));
  EXPECT_EQ(Io(port, "", 16).read, "T-MODEL");
  // A read waits for what the reader receives, and the window gets it too.
  window.Received.clear();
  const Exchange answered = Io(port, kIdentityRequest, 16);
  EXPECT_EQ(answered.result, uint32_t(PT_IO_WRITTEN + PT_IO_READ_DATA));
  EXPECT_EQ(answered.read, "T-MODEL");
  EXPECT_EQ(window.DataOf(7), "T-MODEL");
  // The reader gives up its pending receive: the next reply is the read's.
  ASSERT_TRUE(PT_SetHWND(port, nullptr));
  window.Received.clear();
  const Exchange reply = Io(port, kIdentityRequest, 16);
  EXPECT_EQ(reply.result, uint32_t(PT_IO_WRITTEN + PT_IO_READ_DATA));
  EXPECT_EQ(reply.read, "T-MODEL");
  EXPECT_FALSE(window.WaitFor(IO_MSG_DATA, 300)) << "the window was let go";
  EXPECT_TRUE(PT_ClosePort(port));
}

DWORD WINAPI UnloadLibrary(void* module) { return FreeLibrary(static_cast<HMODULE>(module)); }

TEST(TcpPortTest, UnloadingWithAPortOpenReturns) {
  // A copy of the library under another name, so that this load is its only one.
  wchar_t path[MAX_PATH];
  ASSERT_TRUE(GetModuleFileNameW(GetModuleHandleW(L"Quirnel.dll"), path, MAX_PATH));
  const std::wstring copy = testenv::MakeScratchDir(L"unload") + L"\\QuirnelUnload.dll";
  ASSERT_TRUE(CopyFileW(path, copy.c_str(), FALSE));
  HMODULE library = LoadLibraryW(copy.c_str());
  ASSERT_TRUE(library);
  auto open = reinterpret_cast<PFN_PT_OpenPort>(reinterpret_cast<void (*)()>(GetProcAddress(library, "PT_OpenPort")));
  ASSERT_TRUE(open);
  ASSERT_TRUE(open(Address("U").c_str())) << "a printer of its own: the connection stays open";
  HANDLE unloader = CreateThread(nullptr, 0, UnloadLibrary, library, 0, nullptr);
  ASSERT_TRUE(unloader);
  EXPECT_EQ(WaitForSingleObject(unloader, 10000), WAIT_OBJECT_0) << "FreeLibrary hangs";
  CloseHandle(unloader);
}

TEST(TcpPortTest, ListsNothing) {
  EXPECT_EQ(ListPorts(PT_GetPorts, PT_LIST_TCP).result, PT_LIST_NONE);
  EXPECT_EQ(ListPorts(PT_GetPorts2, PT_LIST_TCP).result, PT_LIST_NONE);
}

TEST(TcpPortTest, EveryConnectionIsClosedWithItsPort) {
  const std::string events = fakes::PrinterEvents("T");
  EXPECT_GT(Count(events, "accept"), 0u);
  EXPECT_EQ(Count(events, "accept"), Count(events, "close"));
}

}  // namespace
