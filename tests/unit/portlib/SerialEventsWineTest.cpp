// A serial port whose modem lines, line errors and write outcomes the test
// sets (tests/fakes/serial): COM21 with printer emulator S behind it. What the
// pseudo-terminal lines cannot show under Wine (line events, modem status,
// writes that do not end) is checked here through the exports only.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "FakePrinters.h"
#include "FakeSerialPort.h"
#include "PortTestSupport.h"
#include "WineTestSupport.h"
#include "quirnel.h"

namespace {

using porttest::Eventually;
using porttest::Io;
using porttest::NotificationWindow;

// Handshake bits of the serial driver interface (SERIAL_HANDFLOW).
constexpr ULONG kCtsHandshake = 0x08;  // SERIAL_CTS_HANDSHAKE
constexpr ULONG kRtsMask = 0xC0;       // SERIAL_RTS_MASK
constexpr ULONG kRtsHandshake = 0x80;  // SERIAL_RTS_HANDSHAKE
constexpr DWORD kReadyLines = MS_CTS_ON | MS_DSR_ON;
constexpr const wchar_t* kPortName = L"COM21:9600,N,8,1,N";

class SerialEventsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(fakes::PlugInSerialPort(L"COM21", "S")); }

  void SetUp() override {
    ASSERT_TRUE(fakes::SetModemLines(kReadyLines));
    ASSERT_TRUE(fakes::SetSerialWrites(FAKE_SERIAL_WRITES_RELAY));
    ASSERT_TRUE(fakes::SetLineEvents(true));
  }
  void TearDown() override {
    if (port_) PT_ClosePort(port_);
  }

  // Opens the port and waits until its reader waits for line events and data.
  PT_HANDLE Open(const wchar_t* name = kPortName) {
    port_ = PT_OpenPort(name);
    EXPECT_TRUE(port_);
    EXPECT_TRUE(Eventually([] {
      const auto state = fakes::SerialPortState();
      return state && state->WaitPending && state->ReadsPending;
    }));
    return port_;
  }

  // IO_MSG_STATUS codes that reached the window, pumping for up to milliseconds.
  static std::vector<WPARAM> StatusMessages(NotificationWindow& window, DWORD milliseconds) {
    window.WaitFor(IO_MSG_STATUS, milliseconds);
    std::vector<WPARAM> codes;
    for (const auto& n : window.Received) {
      if (n.message == IO_MSG_STATUS) codes.push_back(n.wParam);
    }
    window.Received.clear();
    return codes;
  }

  PT_HANDLE port_ = nullptr;
};

TEST_F(SerialEventsTest, OpenSetsTheLineAsItsNameAsksAndPurgesIt) {
  Open(L"COM21:19200,E,7,2,H");
  const auto state = fakes::SerialPortState();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->BaudRate, 19200u);
  EXPECT_EQ(state->Parity, EVENPARITY);
  EXPECT_EQ(state->DataBits, 7);
  EXPECT_EQ(state->StopBits, TWOSTOPBITS);
  EXPECT_TRUE(state->ControlHandShake & kCtsHandshake);
  EXPECT_EQ(state->FlowReplace & kRtsMask, kRtsHandshake);
  EXPECT_EQ(state->ReadIntervalTimeout, 10u);
  EXPECT_EQ(state->Purges, static_cast<ULONG>(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR));
  EXPECT_TRUE(state->QueueSizeSet);
  EXPECT_EQ(state->WaitMask, static_cast<ULONG>(EV_CTS | EV_RLSD | EV_ERR | EV_RING));
}

TEST_F(SerialEventsTest, StatusIsReadyOnlyWithExactlyCtsAndDsr) {
  struct Case {
    DWORD lines;
    int32_t status;
  } cases[] = {
      {kReadyLines, PT_STATUS_READY},
      {MS_CTS_ON, PT_STATUS_OFFLINE},
      {MS_DSR_ON, PT_STATUS_OFFLINE},
      {0, PT_STATUS_OFFLINE},
      {kReadyLines | MS_RING_ON, PT_STATUS_OFFLINE},
      {kReadyLines | MS_RLSD_ON, PT_STATUS_OFFLINE},
  };
  Open();
  for (const Case& c : cases) {
    ASSERT_TRUE(fakes::SetModemLines(c.lines));
    EXPECT_EQ(PT_PortStatus(port_), c.status) << "lines " << c.lines;
  }
}

TEST_F(SerialEventsTest, CtsChangePostsTheFreshStatusAndOtherLineEventsPostNothing) {
  NotificationWindow window;
  Open();
  ASSERT_TRUE(PT_SetHWND(port_, window.Handle()));

  ASSERT_TRUE(fakes::SetModemLines(MS_DSR_ON));
  EXPECT_EQ(StatusMessages(window, 5000), std::vector<WPARAM>{PT_STATUS_OFFLINE});
  EXPECT_EQ(PT_PortStatus(port_), PT_STATUS_OFFLINE);

  ASSERT_TRUE(fakes::SetModemLines(kReadyLines));
  EXPECT_EQ(StatusMessages(window, 5000), std::vector<WPARAM>{PT_STATUS_READY});

  // Carrier detect is watched but is no CTS change; DSR is not watched at all.
  ASSERT_TRUE(fakes::SetModemLines(kReadyLines | MS_RLSD_ON));
  ASSERT_TRUE(fakes::SetModemLines(kReadyLines));
  ASSERT_TRUE(fakes::SetModemLines(MS_CTS_ON));
  EXPECT_TRUE(StatusMessages(window, 300).empty());
  // The reader went on waiting for line events after them.
  EXPECT_TRUE(Eventually([] { return fakes::SerialPortState()->WaitPending != 0; }));
}

TEST_F(SerialEventsTest, LineErrorIsClearedAndTheLineKeepsWorking) {
  Open();
  ASSERT_TRUE(fakes::RaiseLineError());
  EXPECT_TRUE(Eventually([] { return fakes::SerialPortState()->ErrorsCleared == 1; }));
  EXPECT_EQ(Io(port_, porttest::kIdentityRequest, 7).read, "S-MODEL");
}

TEST_F(SerialEventsTest, PortWithoutLineEventsStillReceivesAndReportsItsStatus) {
  ASSERT_TRUE(fakes::SetLineEvents(false));
  ASSERT_TRUE(port_ = PT_OpenPort(kPortName));
  EXPECT_EQ(Io(port_, porttest::kIdentityRequest, 7).read, "S-MODEL");
  ASSERT_TRUE(fakes::SetModemLines(MS_CTS_ON));
  EXPECT_EQ(PT_PortStatus(port_), PT_STATUS_OFFLINE);
}

TEST_F(SerialEventsTest, ReaderEndsWithAnEmptyReadAndTheNextOpenStartsItAgain) {
  Open();
  ASSERT_TRUE(PT_SetTimeout(port_, 300));
  ASSERT_TRUE(fakes::EndSerialRead());
  // The reader has ended: nothing takes the printer's answer any more.
  EXPECT_TRUE(Eventually([] { return !fakes::SerialPortState()->ReadsPending; }));
  const porttest::Exchange unread = Io(port_, porttest::kIdentityRequest, 7);
  EXPECT_EQ(unread.result, uint32_t(PT_IO_WRITTEN + PT_IO_READ_NONE));
  EXPECT_EQ(fakes::SerialPortState()->ReadsPending, 0u);

  ASSERT_TRUE(PT_ClosePort(port_));
  port_ = nullptr;
  Open();
  EXPECT_EQ(Io(port_, porttest::kIdentityRequest, 7).read, "S-MODEL");
}

TEST_F(SerialEventsTest, WriteThatDoesNotEndTimesOutAndCloseStillEnds) {
  Open();
  ASSERT_TRUE(PT_SetTimeout(port_, 300));
  ASSERT_TRUE(fakes::SetSerialWrites(FAKE_SERIAL_WRITES_STALL));
  const porttest::Exchange stalled = Io(port_, "stalled", 0);
  EXPECT_EQ(stalled.result, uint32_t(PT_IO_WRITTEN));
  EXPECT_EQ(stalled.written, -7);
  EXPECT_GE(stalled.milliseconds, 250u);
  EXPECT_LT(stalled.milliseconds, 5000u);

  const DWORD start = GetTickCount();
  EXPECT_TRUE(PT_ClosePort(port_));
  port_ = nullptr;
  EXPECT_LT(GetTickCount() - start, 5000u);
}

TEST_F(SerialEventsTest, FailedWriteIsNeverReportedAsWritten) {
  Open();
  ASSERT_TRUE(PT_SetTimeout(port_, 300));
  ASSERT_TRUE(fakes::SetSerialWrites(FAKE_SERIAL_WRITES_FAIL));
  const porttest::Exchange failed = Io(port_, "refused", 0);
  EXPECT_LE(failed.written, 0);
  EXPECT_EQ(fakes::PrinterRecord("S").find("refused"), std::string::npos);

  // The line takes writes again once the device does.
  ASSERT_TRUE(fakes::SetSerialWrites(FAKE_SERIAL_WRITES_RELAY));
  EXPECT_TRUE(Eventually([this] { return Io(port_, "accepted", 0).written == 8; }));
  EXPECT_TRUE(fakes::WaitForReceived("S", "accepted"));
}

}  // namespace
