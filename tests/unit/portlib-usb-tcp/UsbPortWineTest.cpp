// USB printers through the test driver: three answering printers (two of one
// model, one of the second filter), one without a port number and one whose
// port number is not a 4-byte number.
#include <gtest/gtest.h>

#include "FakePrinters.h"
#include "FakeUsbBus.h"
#include "PortTestSupport.h"
#include "WineTestSupport.h"

namespace {

using namespace porttest;

// Each name is an index into Printers(), so Second is the entry at position 0 (port number 2) and
// First the entry at position 1 (port number 1); SetStatusByte and Printers()[Removable] rely on
// this order matching the vector.
enum Printer { Second, First, OtherModel, Unnumbered, TextNumbered, Removable };

const std::vector<fakes::FakeUsbPrinter>& Printers() {
  // Built once and kept for the whole run, so every test sees the same entries in the same order.
  // The two entries the heading describes are at Unnumbered (no number) and TextNumbered (a REG_SZ
  // number). The last field is the name that WaitForReceived and PrinterRecord take.
  static const std::vector<fakes::FakeUsbPrinter> printers = {
      {L"VID_0483&PID_5720", L"TSY0001", 2, REG_DWORD, "A"},
      {L"VID_0483&PID_5720", L"TSY0002", 1, REG_DWORD, "B"},
      {L"VID_0FE6&PID_811E", L"TSY0003", 3, REG_DWORD, "C"},
      {L"VID_0483&PID_5720", L"TSY0004", std::nullopt, REG_DWORD, "D"},
      {L"VID_0483&PID_5720", L"TSY0005", 7, REG_SZ, "D"},
      {L"VID_0483&PID_5720", L"TSY0006", 5, REG_DWORD, "E"},
  };
  return printers;
}

class UsbPortTest : public testing::Test {
 protected:
  // All six printers are plugged once for the suite, in vector order, which is the order the
  // listing test expects.
  static void SetUpTestSuite() { ASSERT_TRUE(fakes::PlugIn(Printers())); }
  void TearDown() override {
    // Puts every status byte back to 0x18, which reads as PT_STATUS_READY, so a test that changes
    // a printer's status does not leak into the next test.
    for (size_t i = 0; i < Printers().size(); ++i) fakes::SetStatusByte(i, 0x18);
  }
};

// The first filter yields TSY0001 (2), then TSY0002 (1) and TSY0006 (5). TSY0004 has no number and
// TSY0005's number is a REG_SZ, so both are skipped. PT_GetPorts2 lists the second filter, whose
// only printer is 3. Every entry ends with a comma.
TEST_F(UsbPortTest, ListsNumberedPrintersOfEachFilterInEnumerationOrder) {
  const PortList first = ListPorts(PT_GetPorts, PT_LIST_USB);
  EXPECT_EQ(first.result, PT_LIST_COPIED);
  EXPECT_EQ(first.text, L"2,1,5,");
  const PortList second = ListPorts(PT_GetPorts2, PT_LIST_USB);
  EXPECT_EQ(second.result, PT_LIST_COPIED);
  EXPECT_EQ(second.text, L"3,");
}

TEST_F(UsbPortTest, OpensThePrinterWithTheAskedPortNumber) {
  struct Case {
    const wchar_t* name;
    const char* printer;
  } cases[] = {
      {L"USBvid_0483&pid_5720:2", "A"}, {L"USBvid_0483&pid_5720:1", "B"}, {L"USBvid_0483&pid_5720", "B"},
      {L"USBvid_0483&pid_5720:0", "B"}, {L"USBvid_0fe6&pid_811e:3", "C"},
  };
  // Numbers each payload so that it is unique, and a search of another printer's record cannot
  // find an earlier case's bytes.
  int n = 0;
  for (const Case& c : cases) {
    PT_HANDLE port = PT_OpenPort(c.name);
    ASSERT_TRUE(port) << testing::PrintToString(std::wstring(c.name));
    // Appended, not a literal + temporary: i686 GCC 12 misreads that insert as
    // an overlapping copy (-Wrestrict).
    std::string payload = "open-case-";
    payload.append(std::to_string(++n)).append(";");
    EXPECT_EQ(Io(port, payload, 0).result, uint32_t(PT_IO_WRITTEN));
    EXPECT_TRUE(PT_ClosePort(port));
    // The wait comes after the close because arrival at the fake printer is checked by polling its
    // record.
    EXPECT_TRUE(fakes::WaitForReceived(c.printer, payload)) << c.printer;
    // The payload must land on the named printer only, never on the other two.
    for (const char* other : {"A", "B", "C"}) {
      if (std::string(other) != c.printer) {
        EXPECT_EQ(fakes::PrinterRecord(other).find(payload), std::string::npos) << other;
      }
    }
  }
}

TEST_F(UsbPortTest, RefusesWhatNoNumberedPresentPrinterMatches) {
  // The first name differs from an openable one only in the case of its filter. Port 7 belongs to
  // the REG_SZ printer and 4 is only in an instance name. The second filter has no port 2, and the
  // last filter has no printer at all.
  for (const wchar_t* name : {L"USBVID_0483&PID_5720:2", L"USBvid_0483&pid_5720:7", L"USBvid_0483&pid_5720:4",
                              L"USBvid_0fe6&pid_811e:2", L"USBvid_1234&pid_0001:1"})
    EXPECT_EQ(PT_OpenPort(name), nullptr) << testing::PrintToString(std::wstring(name));
}

TEST_F(UsbPortTest, ShortAnswerWaitsTheTimeoutThenComesWhole) {
  PT_HANDLE port = PT_OpenPort(L"USBvid_0483&pid_5720:2");
  ASSERT_TRUE(port);
  ASSERT_TRUE(PT_SetTimeout(port, 600));
  // Printer A answers the 7 bytes "A-MODEL". Asking for 64 keeps reading until the 600 ms timeout,
  // then returns what came. The result is the two flags added together.
  const Exchange exchange = Io(port, kIdentityRequest, 64);
  EXPECT_EQ(exchange.result, uint32_t(PT_IO_WRITTEN + PT_IO_READ_DATA));
  EXPECT_EQ(exchange.written, 3);
  EXPECT_EQ(exchange.read, "A-MODEL");
  // 580 rather than 600 leaves room for the coarse tick of the clock.
  EXPECT_GE(exchange.milliseconds, 580u) << "a read waits for all it asked for";

  // Asking for exactly the 7 bytes gets the whole answer.
  const Exchange exact = Io(port, kIdentityRequest, 7);
  EXPECT_EQ(exact.read, "A-MODEL");
  EXPECT_TRUE(PT_ClosePort(port));
}

TEST_F(UsbPortTest, TwoPrintersOpenAtOnceEachGetTheirOwnData) {
  // Both ports have the same filter and differ only in their number.
  PT_HANDLE second = PT_OpenPort(L"USBvid_0483&pid_5720:2");
  PT_HANDLE first = PT_OpenPort(L"USBvid_0483&pid_5720:1");
  ASSERT_TRUE(second && first);
  EXPECT_EQ(Io(second, "to-second;", 0).written, 10);
  EXPECT_EQ(Io(first, "to-first;", 0).written, 9);
  EXPECT_TRUE(fakes::WaitForReceived("A", "to-second;"));
  EXPECT_TRUE(fakes::WaitForReceived("B", "to-first;"));
  EXPECT_EQ(fakes::PrinterRecord("A").find("to-first;"), std::string::npos);
  EXPECT_TRUE(PT_ClosePort(second));
  EXPECT_TRUE(PT_ClosePort(first));
}

TEST_F(UsbPortTest, StatusFollowsThePrintersStatusByte) {
  PT_HANDLE port = PT_OpenPort(L"USBvid_0483&pid_5720:1");
  ASSERT_TRUE(port);
  struct Case {
    std::optional<DWORD> byte;
    int32_t status;
  } cases[] = {{0x18, PT_STATUS_READY}, {0x08, PT_STATUS_PAPER}, {0x38, PT_STATUS_PAPER},
               {0x00, PT_STATUS_PAPER}, {std::nullopt, PT_STATUS_UNKNOWN}, {0x18, PT_STATUS_READY}};
  // Only 0x18 is ready and any other byte means paper. No byte at all gives unknown. The last case
  // shows that the status recovers after that.
  for (const Case& c : cases) {
    ASSERT_TRUE(fakes::SetStatusByte(First, c.byte));
    EXPECT_EQ(PT_PortStatus(port), c.status) << (c.byte ? int(*c.byte) : -1);
  }
  EXPECT_TRUE(PT_ClosePort(port));
  // A closed handle no longer reaches the printer, so its status is unknown.
  EXPECT_EQ(PT_PortStatus(port), PT_STATUS_UNKNOWN);
}

TEST_F(UsbPortTest, UnpluggedPrinterNeitherOpensNorIsListed) {
  const fakes::FakeUsbPrinter& removable = Printers()[Removable];
  PT_HANDLE port = PT_OpenPort(L"USBvid_0483&pid_5720:5");
  ASSERT_TRUE(port);
  EXPECT_TRUE(PT_ClosePort(port));

  // While unplugged, port 5 neither opens nor appears in the listing. Replug restores it for the
  // tests that use port 5 later.
  ASSERT_TRUE(fakes::Unplug(removable));
  EXPECT_EQ(PT_OpenPort(L"USBvid_0483&pid_5720:5"), nullptr);
  EXPECT_EQ(ListPorts(PT_GetPorts, PT_LIST_USB).text, L"2,1,");

  ASSERT_TRUE(fakes::Replug(removable));
  port = PT_OpenPort(L"USBvid_0483&pid_5720:5");
  EXPECT_TRUE(port);
  EXPECT_TRUE(PT_ClosePort(port));
}

TEST_F(UsbPortTest, StalledPrinterGetsTheJobAndTheReceiptWholeAndInOrder) {
  PT_HANDLE port = PT_OpenPort(L"USBvid_0483&pid_5720:5");
  ASSERT_TRUE(port);
  // 2 << 20 is 2 MiB sent to printer E.
  ExpectStalledJobsArriveWhole(port, "E", 2 << 20);
  EXPECT_TRUE(PT_ClosePort(port));
}

// Thread procedure for CreateThread: it stores the opened handle through the pointer and returns 1
// only when the open succeeded.
DWORD WINAPI OpenFirstPrinter(void* port) {
  return (*static_cast<PT_HANDLE*>(port) = PT_OpenPort(L"USBvid_0483&pid_5720:1")) != nullptr;
}

TEST_F(UsbPortTest, PrinterThatNeverAnswersTheStatusRequestHoldsNobodyPastTheTimeout) {
  ASSERT_TRUE(fakes::SetStatusByte(First, fakes::kStatusNeverAnswers));
  // On a thread of its own, so that a hang fails the test instead of stopping it.
  PT_HANDLE port = nullptr;
  const HANDLE opener = CreateThread(nullptr, 0, OpenFirstPrinter, &port, 0, nullptr);
  ASSERT_TRUE(opener);
  // 5000 ms bounds the open, so a hang shows up as a failed assertion.
  const DWORD waited = WaitForSingleObject(opener, 5000);
  CloseHandle(opener);
  ASSERT_EQ(waited, WAIT_OBJECT_0) << "the open waits for the status answer";
  ASSERT_TRUE(port) << "the open does not need the answer";
  ASSERT_TRUE(PT_SetTimeout(port, 300));
  const DWORD start = GetTickCount();
  EXPECT_EQ(PT_PortStatus(port), PT_STATUS_UNKNOWN);
  // 300 ms of timeout plus 700 ms of slack. Past that, the status call has waited on the silent
  // printer.
  EXPECT_LT(GetTickCount() - start, 300u + 700u);
  // Once the printer answers again, the same handle reports ready.
  ASSERT_TRUE(fakes::SetStatusByte(First, 0x18));
  EXPECT_EQ(PT_PortStatus(port), PT_STATUS_READY);
  EXPECT_TRUE(PT_ClosePort(port));
}

TEST_F(UsbPortTest, ReceivedBytesReachTheWindow) {
  PT_HANDLE port = PT_OpenPort(L"USBvid_0483&pid_5720:2");
  ASSERT_TRUE(port);
  NotificationWindow window;
  ASSERT_TRUE(PT_SetHWND(port, window.Handle()));
  EXPECT_EQ(Io(port, kIdentityRequest, 0).result, uint32_t(PT_IO_WRITTEN));
  // DataOf(7) collects the 7 bytes of the answer from the data messages the window receives.
  EXPECT_EQ(window.DataOf(7), "A-MODEL");
  EXPECT_TRUE(PT_ClosePort(port));
}

}  // namespace
