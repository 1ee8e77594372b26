// Serial and parallel ports on real lines of the prefix (see with-lines):
// COM5 and COM6 are pseudo-terminals with a printer emulator on the other end,
// LPT5 is a file.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "FakePrinters.h"
#include "PortSerial.h"
#include "TestEnvironment.h"
#include "WineTestSupport.h"
#include "quirnel.h"

namespace {

// The identity request. The emulator on COM6 answers it with 4 bytes and the one on COM5 with 10.
const char kIdentity[] = "\x1d\x49\x41";
constexpr const wchar_t* kCom5 = L"COM5:9600,N,8,1,N";
constexpr const wchar_t* kCom6 = L"COM6:9600,N,8,1,N";

// Files shared with the emulators live in the folder that the TESSALY_LINES variable gives.
std::string LinesFile(const char* name) { return testenv::Variable("TESSALY_LINES") + "/" + name; }

// The bytes that the emulator on COM<line> has received so far. The tests compare it before and
// after a write.
std::string Record(int line) { return porttest::ReadUnixFile(LinesFile(("record" + std::to_string(line) + ".bin").c_str())); }

struct Exchange {
  std::uint32_t flags;
  std::int32_t written;
  std::string read;
  ULONGLONG milliseconds;
};

// One PT_IO: an optional write, then a read of capacity bytes (0: no read).
Exchange Io(PT_HANDLE port, const std::string& bytes, std::int32_t capacity) {
  // Both lengths are in/out: they go in as counts and come back as the bytes written and read.
  std::int32_t writeLength = static_cast<std::int32_t>(bytes.size());
  std::string read(static_cast<std::size_t>(capacity), '\0');
  std::int32_t readLength = capacity;
  const ULONGLONG start = GetTickCount64();
  const std::uint32_t flags =
      PT_IO(port, bytes.empty() ? nullptr : reinterpret_cast<const uint8_t*>(bytes.data()), &writeLength,
            capacity ? reinterpret_cast<uint8_t*>(read.data()) : nullptr, &readLength);
  // Trims the string to the bytes actually read. With no read it stays empty.
  read.resize(capacity ? static_cast<std::size_t>(readLength) : 0);
  return {flags, writeLength, read, GetTickCount64() - start};
}

}  // namespace

TEST(SerialPort, OpensWithTheLineSettingsOfItsName) {
  struct Case {
    const wchar_t* name;
    DWORD baud;
    BYTE parity, dataBits, stopBits;
    bool ctsFlow, outX, inX;
    DWORD rtsControl;
  };
  // The fields may follow a comma or a colon. A last field of H sets CTS flow with RTS handshake.
  // S sets XON/XOFF both ways. N sets no flow control.
  const Case cases[] = {
      {L"COM5:9600,N,8,1,N", 9600, NOPARITY, 8, ONESTOPBIT, false, false, false, RTS_CONTROL_DISABLE},
      {L"COM5,19200:E:7:2:H", 19200, EVENPARITY, 7, TWOSTOPBITS, true, false, false, RTS_CONTROL_HANDSHAKE},
      {L"COM5:115200,O,8,1,S", 115200, ODDPARITY, 8, ONESTOPBIT, false, true, true, RTS_CONTROL_DISABLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.name).size());
    CPortSerial port;
    ASSERT_EQ(port.OpenPort(c.name), 1);
    // The settings handed to the line. A pseudo-terminal keeps only some of
    // them (Linux ignores its character size and parity), so the line itself
    // is checked for the baud rate.
    const DCB& line = port.LineSettings;
    EXPECT_EQ(line.BaudRate, c.baud);
    EXPECT_EQ(line.Parity, c.parity);
    EXPECT_EQ(line.ByteSize, c.dataBits);
    EXPECT_EQ(line.StopBits, c.stopBits);
    EXPECT_EQ(bool(line.fOutxCtsFlow), c.ctsFlow);
    EXPECT_EQ(bool(line.fOutX), c.outX);
    EXPECT_EQ(bool(line.fInX), c.inX);
    EXPECT_EQ(line.fRtsControl, c.rtsControl);
    DCB device = {};
    device.DCBlength = sizeof(device);
    ASSERT_TRUE(GetCommState(port.Device, &device));
    EXPECT_EQ(device.BaudRate, c.baud);
    EXPECT_EQ(port.ClosePort(), 1);
  }
}

TEST(SerialPort, ConfigChangesTheBaudRateOfTheOpenLine) {
  CPortSerial port;
  ASSERT_EQ(port.OpenPort(kCom5), 1);
  // The new rate reaches the device, as GetCommState shows.
  EXPECT_TRUE(port.SetBaudRate(4800));
  DCB device = {};
  device.DCBlength = sizeof(device);
  ASSERT_TRUE(GetCommState(port.Device, &device));
  EXPECT_EQ(device.BaudRate, 4800u);
  port.ClosePort();
  // A closed port refuses the change.
  EXPECT_FALSE(port.SetBaudRate(9600)) << "closed";
}

TEST(SerialPort, RefusedNamesLeaveNothingOpen) {
  const wchar_t* names[] = {L"COM5:9600", L"COM5:9600,Q,8,1,N", L"COM5:1234567890", L"COM7:9600,N,8,1,N"};
  for (const wchar_t* name : names) EXPECT_EQ(PT_OpenPort(name), nullptr) << std::wstring(name).size();
  // The line is free again; a name without its flow field opens without flow control.
  PT_HANDLE port = PT_OpenPort(L"COM5:9600,N,8,1");
  ASSERT_NE(port, nullptr);
  // On a serial port the config succeeds and returns 1, where file and parallel ports return 0.
  EXPECT_EQ(PT_ConfigPorts(port, 19200, L'E', 7, 2), 1);
  EXPECT_TRUE(PT_ClosePort(port));
}

TEST(SerialPort, WritesReachThePrinterWhole) {
  PT_HANDLE port = PT_OpenPort(kCom5);
  ASSERT_NE(port, nullptr);
  ASSERT_TRUE(PT_SetTimeout(port, 5000));
  std::string page;
  // Lines are added until the page passes 20000 bytes, more than one small write.
  for (int i = 0; page.size() < 20000; ++i) page += "line " + std::to_string(i) + " of the test page\n";
  const std::string before = Record(5);
  const Exchange sent = Io(port, page, 0);
  EXPECT_EQ(sent.flags, unsigned(PT_IO_WRITTEN));
  EXPECT_EQ(sent.written, static_cast<std::int32_t>(page.size()));
  // Eventually polls until the record has grown by at least the page. The tail after the old
  // record must then equal the page byte for byte.
  EXPECT_TRUE(porttest::Eventually([&] { return Record(5).size() >= before.size() + page.size(); }));
  EXPECT_EQ(Record(5).substr(before.size()), page);
  EXPECT_TRUE(PT_ClosePort(port));
}

TEST(SerialPort, ReadWaitsForWhatWasAskedOrTheTimeout) {
  // COM6 answers 4 bytes: asking for 10 waits the whole timeout, then takes the 4.
  PT_HANDLE short_answer = PT_OpenPort(kCom6);
  ASSERT_NE(short_answer, nullptr);
  ASSERT_TRUE(PT_SetTimeout(short_answer, 600));
  const Exchange waited = Io(short_answer, kIdentity, 10);
  EXPECT_EQ(waited.flags, unsigned(PT_IO_WRITTEN | PT_IO_READ_DATA));
  EXPECT_EQ(waited.written, 3);
  EXPECT_EQ(waited.read, "TP58");
  EXPECT_GE(waited.milliseconds, 600u - 50u) << "the clock ticks coarser than the sleeps";
  EXPECT_TRUE(PT_ClosePort(short_answer));

  // COM5 answers 10 bytes: asking for 4 returns long before the timeout and
  // drops the other 6.
  PT_HANDLE long_answer = PT_OpenPort(kCom5);
  ASSERT_NE(long_answer, nullptr);
  ASSERT_TRUE(PT_SetTimeout(long_answer, 4000));
  const Exchange early = Io(long_answer, kIdentity, 4);
  EXPECT_EQ(early.flags, unsigned(PT_IO_WRITTEN | PT_IO_READ_DATA));
  EXPECT_EQ(early.read, "TP80");
  EXPECT_LT(early.milliseconds, 4000u);
  // A shorter timeout so that the next read, which finds nothing, returns soon.
  ASSERT_TRUE(PT_SetTimeout(long_answer, 300));
  const Exchange rest = Io(long_answer, "", 10);
  // The 6 bytes past the 4 asked for were dropped, so a read-only call finds none.
  EXPECT_EQ(rest.flags, unsigned(PT_IO_READ_NONE));
  EXPECT_EQ(rest.read, "");
  EXPECT_TRUE(PT_ClosePort(long_answer));
}

TEST(SerialPort, NotificationsReachTheWindow) {
  porttest::NotificationWindow window;
  // Set before the open, the window hears the fresh status.
  CPortSerial direct;
  // Set before OpenPort, so the status message sent during the open already reaches the window.
  direct.Window = window.Handle();
  ASSERT_EQ(direct.OpenPort(kCom5), 1);
  ASSERT_TRUE(window.WaitFor(IO_MSG_STATUS));
  // The first message is the status, and its wParam carries the status value.
  EXPECT_EQ(window.Received.front().wParam, static_cast<WPARAM>(direct.Status));
  // The pseudo-terminal reports no modem lines, so the line is not "ready".
  EXPECT_EQ(direct.Status, PT_STATUS_OFFLINE);
  direct.ClosePort();

  window.Received.clear();
  PT_HANDLE port = PT_OpenPort(kCom5);
  ASSERT_NE(port, nullptr);
  ASSERT_TRUE(PT_SetHWND(port, window.Handle()));
  EXPECT_EQ(PT_PortStatus(port), PT_STATUS_OFFLINE);
  EXPECT_EQ(Io(port, kIdentity, 0).flags, unsigned(PT_IO_WRITTEN));
  // DataOf(10) gathers the 10 answer bytes from the data messages.
  EXPECT_EQ(window.DataOf(10), "TP80-Alpha");
  // The same bytes wait in the receive buffer for a read.
  EXPECT_EQ(Io(port, "", 10).read, "TP80-Alpha");

  ASSERT_TRUE(PT_SetHWND(port, nullptr));
  window.Received.clear();
  EXPECT_EQ(Io(port, kIdentity, 10).read, "TP80-Alpha");
  // Waits up to 200 ms so that any late message would still arrive before the check.
  window.WaitFor(IO_MSG_DATA, 200);
  EXPECT_TRUE(window.Received.empty()) << "no window, no messages";
  EXPECT_TRUE(PT_ClosePort(port));
}

TEST(SerialPort, CloseEndsBothThreadsAndLeavesNothingBehind) {
  const HMODULE library = GetModuleHandleW(L"Quirnel.dll");
  PT_HANDLE first = PT_OpenPort(kCom5);
  ASSERT_NE(first, nullptr);
  // Each serial port runs two threads of the library while open.
  EXPECT_EQ(porttest::ThreadsStartedIn(library), 2) << "a reader and a writer";
  EXPECT_TRUE(PT_ClosePort(first));
  EXPECT_EQ(porttest::ThreadsStartedIn(library), 0);

  // The baseline is taken after the first open and close, so one-time setup is not counted.
  const int handles = porttest::HandleCount();
  for (int i = 0; i < 1000; ++i) {
    PT_HANDLE port = PT_OpenPort(kCom5);
    ASSERT_NE(port, nullptr) << i;
    // Each cycle also writes, so the threads do work before the close.
    EXPECT_EQ(Io(port, "cycle\n", 0).flags, unsigned(PT_IO_WRITTEN)) << i;
    ASSERT_TRUE(PT_ClosePort(port)) << i;
  }
  EXPECT_EQ(porttest::ThreadsStartedIn(library), 0);
  EXPECT_EQ(porttest::HandleCount(), handles);
}

// COM8's printer (S) stops reading; see with-lines.
constexpr const wchar_t* kCom8 = L"COM8:115200,N,8,1,N";

TEST(SerialPort, StalledPrinterGetsTheJobAndTheReceiptWholeAndInOrder) {
  PT_HANDLE port = PT_OpenPort(kCom8);
  ASSERT_NE(port, nullptr);
  // Larger than what the two terminals and socat between them hold.
  porttest::ExpectStalledJobsArriveWhole(port, "S", 2 << 20);
  EXPECT_TRUE(PT_ClosePort(port));
}

TEST(SerialPort, CloseGivesAStuckWriteTheTimeoutThenCancelsIt) {
  PT_HANDLE port = PT_OpenPort(kCom8);
  ASSERT_NE(port, nullptr);
  ASSERT_TRUE(PT_SetTimeout(port, 600));
  // The printer stops reading, so the write cannot finish.
  ASSERT_TRUE(fakes::TellPrinter("S", "stall"));
  // The written field comes back as the negated job length.
  EXPECT_EQ(Io(port, porttest::NumberedJob("stuck", 2 << 20), 0).written, -(2 << 20));
  const ULONGLONG start = GetTickCount64();
  EXPECT_TRUE(PT_ClosePort(port));
  // The close is allowed the 600 ms timeout plus 1500 ms of slack.
  EXPECT_LT(GetTickCount64() - start, 600u + 1500u);
  // Resumes the printer so that it reads again for later tests.
  ASSERT_TRUE(fakes::TellPrinter("S", "resume"));
}

TEST(ParallelPort, WritesArriveInTheDevice) {
  // LPT5 is a file in the prefix, so the bytes can be read back after the close.
  PT_HANDLE port = PT_OpenPort(L"LPT5");
  ASSERT_NE(port, nullptr);
  const Exchange sent = Io(port, "\x1b@parallel page\n", 0);
  EXPECT_EQ(sent.flags, unsigned(PT_IO_WRITTEN));
  // ESC, '@', "parallel page" and a newline make the 16 bytes.
  EXPECT_EQ(sent.written, 16);
  // A file answers no parallel status query.
  EXPECT_EQ(PT_PortStatus(port), PT_STATUS_UNKNOWN);
  EXPECT_EQ(PT_ConfigPorts(port, 9600, L'N', 8, 1), 0);
  EXPECT_TRUE(PT_ClosePort(port));
  EXPECT_EQ(porttest::ReadUnixFile(LinesFile("lpt5.bin")), "\x1b@parallel page\n");
}

TEST(ParallelPort, NamesThatAreNoDeviceCreateNothing) {
  const std::wstring folder = testenv::MakeScratchDir(L"lpt") + L"\\inner";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  // With the current folder set here, a relative name that created a file would leave it where
  // GetFileAttributesW below looks.
  ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  for (const wchar_t* name : {L"LPTZ", L"..\\LPTescape"}) {
    EXPECT_EQ(PT_OpenPort(name), nullptr) << std::wstring(name).size();
    // The refused names leave no file behind, not even one folder up for "..\LPTescape".
    EXPECT_EQ(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES) << std::wstring(name).size();
  }
  // A well-formed parallel name with no device behind it is refused too.
  EXPECT_EQ(PT_OpenPort(L"LPT7"), nullptr) << "no such device";
}
