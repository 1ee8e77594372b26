// TCP printers on 127.0.0.1: one answering emulator (T) and one port whose
// connections are never accepted (H).
#include <gtest/gtest.h>

#include "FakePrinters.h"
#include "PortTestSupport.h"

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

TEST(TcpPortTest, AddressWithoutPortFieldFailsWithoutConnecting) {
  const std::string before = fakes::PrinterEvents("T");
  for (const wchar_t* name : {L"127.0.0.1", L"127.0.0.1:", L"127.0.0.1,"}) EXPECT_EQ(PT_OpenPort(name), nullptr);
  EXPECT_EQ(fakes::PrinterEvents("T"), before);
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

TEST(TcpPortTest, SendStuckPastTheTimeoutIsGivenUpAndTheNextOneGoesOut) {
  PT_HANDLE port = PT_OpenPort(Address("T").c_str());
  ASSERT_TRUE(port);
  ASSERT_TRUE(fakes::TellPrinter("T", "stall"));
  ASSERT_TRUE(PT_SetTimeout(port, 500));
  const std::string flood(64 << 20, 'x');
  const Exchange stuck = Io(port, flood, 0);
  EXPECT_EQ(stuck.result, uint32_t(PT_IO_WRITTEN));
  EXPECT_EQ(stuck.written, -int32_t(flood.size()));

  ASSERT_TRUE(fakes::TellPrinter("T", "resume"));
  ASSERT_TRUE(PT_SetTimeout(port, 5000));
  const Exchange next = Io(port, "after-stall;", 0);
  EXPECT_EQ(next.written, 12);
  EXPECT_TRUE(fakes::WaitForReceived("T", "after-stall;"));
  EXPECT_TRUE(PT_ClosePort(port));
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
