// tessaly-port.exe from the package against the fake printers: USB printers
// U1 (port 1, "TM80"), U2 (port 2, "__L112") and U3 (port 3, second device
// kind, "T58"); TCP printers T, S and P on 127.0.0.1; A on 127.0.0.3 and B on
// 127.0.0.11 sharing one port, where 127.0.0.17 never accepts; serial COM5
// ("TP80-Alpha") and COM6 (with-lines). Queues come from Setup.exe.
#include <gtest/gtest.h>

#include <algorithm>

#include "FakePrinters.h"
#include "FakeUsbBus.h"
#include "TestEnvironment.h"
#include "TestReceipt.h"
#include "ToolRun.h"
#include "UnattendedRun.h"

namespace {

const std::vector<fakes::FakeUsbPrinter>& UsbPrinters() {
  // Listed in the order the ports test expects USB001 to USB003. The last field is the name used
  // with TellPrinter and WaitForReceived.
  static const std::vector<fakes::FakeUsbPrinter> printers = {
      {L"VID_0483&PID_5720", L"TOOL0001", 1, REG_DWORD, "U1"},
      {L"VID_0483&PID_5720", L"TOOL0002", 2, REG_DWORD, "U2"},
      {L"VID_0FE6&PID_811E", L"TOOL0003", 3, REG_DWORD, "U3"},
  };
  return printers;
}

// This widens byte by byte, so it is correct only for ASCII text.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring TcpPort(const std::string& name) { return L"127.0.0.1:" + Wide(fakes::PrinterLine(name)); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string SerialRecord(int line) {
  // The bytes that serial line N recorded; the COM6 send test polls record6.bin.
  return testenv::ReadFileBytes(
      testenv::WindowsPathOf(testenv::Variable("TESSALY_LINES") + "/record" + std::to_string(line) + ".bin"));
}

// A receipt as a point-of-sale program sends it: reset, lines of text, cut.
std::string ReceiptFile(std::size_t lines) {
  std::string receipt = "\x1B\x40";
  for (std::size_t i = 0; i < lines; ++i)
    receipt += "Item " + std::to_string(i) + "  Coffee beans 250 g ........ 7.50\n";
  // The explicit length keeps the final \x00 byte, which would otherwise end the string literal.
  return receipt + std::string("\x1D\x56\x42\x00", 4);
}

std::wstring WriteScratchFile(const std::wstring& name, const std::string& bytes) {
  const std::wstring path = testenv::MakeScratchDir(L"tool") + L"\\" + name;
  // A failed write is recorded as a test failure, and the path is still returned.
  EXPECT_TRUE(testenv::WriteFileBytes(path, bytes));
  return path;
}

class TessalyPort : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Runs once for the whole suite. Later tests rely on these printers and on the two status
    // settings.
    ASSERT_TRUE(fakes::PlugIn(UsbPrinters()));
    ASSERT_TRUE(fakes::SetStatusByte(0, 0x18));
    ASSERT_TRUE(fakes::SetStatusByte(1, 0x08));
  }
};

TEST_F(TessalyPort, HelpAndBadInputGiveTheirExitCodes) {
  const ToolRun help = RunTool(L"--help");
  EXPECT_EQ(help.exit, 0);
  EXPECT_TRUE(Contains(help.out, "exit codes: 0 success, 1 usage, 2 failure, 3 not found")) << help.out;

  struct Case {
    const wchar_t* arguments;
    long exit;
    const char* message;
  };
  // Each case checks both the exit code and a message on standard error.
  const Case cases[] = {
      {L"", 1, "no command given"},
      {L"print USB001", 1, "unknown command 'print'"},
      // A range over 256 addresses is a unit case: here it would reach beyond 127.0.0.20.
      {L"discover --from 127.0.0.20 --to 127.0.0.1", 1, "reversed"},
      {L"identify USB009", 3, "no USB printer is attached on USB009"},
      {L"status 127.0.0.1:1", 3, "does not open"},
      {L"send USB001 Z:\\no\\such\\receipt.prn", 3, "cannot read"},
      {L"remove \"No such queue\"", 3, "no queue named 'No such queue'"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.exit, c.exit) << Wide(run.err).c_str();
    EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
  }
  const ToolRun usage = RunTool(L"print");
  EXPECT_TRUE(Contains(usage.err, "usage: tessaly-port COMMAND"));
  // The usage text goes to standard error only, and standard output stays empty.
  EXPECT_TRUE(usage.out.empty());
  // With --json, a usage error still prints a JSON document carrying exit 1.
  const ToolRun usageJson = RunTool(L"send USB001 --json");
  EXPECT_EQ(usageJson.exit, 1);
  EXPECT_EQ(usageJson.Json()["exit"].number, 1);

  const ToolRun notFound = RunTool(L"identify USB009 --json");
  EXPECT_EQ(notFound.exit, 3);
  const JsonValue json = notFound.Json();
  EXPECT_EQ(json["exit"].number, 3);
  EXPECT_TRUE(Contains(json["error"].text, "USB009"));
}

TEST_F(TessalyPort, PortsListsTheUsbPrintersOfBothFiltersWithTheirReplies) {
  const ToolRun table = RunTool(L"ports");
  ASSERT_EQ(table.exit, 0) << table.err;
  // The plain table format, with its column spacing, is checked once here.
  EXPECT_TRUE(Contains(table.out, "USB001  vid_0483&pid_5720  TM80    Tessaly T80 (Thermal 80 mm)")) << table.out;

  const ToolRun run = RunTool(L"ports --json");
  ASSERT_EQ(run.exit, 0) << run.err;
  const JsonValue json = run.Json();
  const auto& usb = json["usb"].items;
  ASSERT_EQ(usb.size(), 3u) << run.out;
  const struct {
    const char *port, *filter, *reply, *model;
  } expected[] = {{"USB001", "vid_0483&pid_5720", "TM80", "Tessaly T80"},
                  {"USB002", "vid_0483&pid_5720", "__L112", "Tessaly L112"},
                  {"USB003", "vid_0fe6&pid_811e", "T58", "Tessaly T58"}};
  // The JSON array is in port order, matching the expected rows by index.
  for (std::size_t i = 0; i < usb.size(); ++i) {
    EXPECT_EQ(usb[i]["port"].text, expected[i].port);
    EXPECT_EQ(usb[i]["filter"].text, expected[i].filter);
    EXPECT_EQ(usb[i]["reply"].text, expected[i].reply);
    EXPECT_EQ(usb[i]["model"].text, expected[i].model);
  }
  EXPECT_EQ(json["serial"].type, JsonValue::Type::Array);
  EXPECT_EQ(json["queues"].type, JsonValue::Type::Array);
}

TEST_F(TessalyPort, IdentifyMapsAReplyToItsCatalogueModelOnEveryKindOfPort) {
  const ToolRun usb = RunTool(L"identify USB002 --json");
  ASSERT_EQ(usb.exit, 0) << usb.err;
  EXPECT_EQ(usb.Json()["model"].text, "Tessaly L112");
  EXPECT_EQ(usb.Json()["description"].text, "Label 112 mm");

  const ToolRun tcp = RunTool(L"identify " + TcpPort("T"));
  EXPECT_EQ(tcp.exit, 0) << tcp.err;
  EXPECT_TRUE(Contains(tcp.out, "Reply:  T80\nModel:  Tessaly T80 (Thermal 80 mm)")) << tcp.out;

  const ToolRun serial = RunTool(L"identify COM5 --json");
  EXPECT_EQ(serial.exit, 0) << serial.err;
  EXPECT_EQ(serial.Json()["reply"].text, "TP80-Alpha");
  EXPECT_EQ(serial.Json()["model"].text, "Tessaly T80");

  ASSERT_TRUE(fakes::TellPrinter("U1", "silent"));
  const ToolRun silent = RunTool(L"identify USB001 --json");
  // The answer is restored before any expectation, so the next tests find U1 answering.
  ASSERT_TRUE(fakes::TellPrinter("U1", "answer"));
  EXPECT_EQ(silent.exit, 2);
  EXPECT_FALSE(silent.Json()["answered"].boolean);
  EXPECT_TRUE(Contains(silent.err, "did not answer"));
}

TEST_F(TessalyPort, StatusGivesWordsAndCode) {
  const ToolRun ready = RunTool(L"status USB001");
  EXPECT_EQ(ready.exit, 0) << ready.err;
  EXPECT_EQ(ready.out, "USB001: ready (status 3)\n");
  const ToolRun paper = RunTool(L"status USB002 --json");
  EXPECT_EQ(paper.Json()["status"].number, 2);
  EXPECT_TRUE(Contains(paper.Json()["text"].text, "paper out"));
  EXPECT_EQ(RunTool(L"status " + TcpPort("T") + L" --json").Json()["status"].number, 3);
}

TEST_F(TessalyPort, SendDeliversAReceiptFileByteForByte) {
  const std::string receipt = ReceiptFile(4000);  // about 190 KiB: progress is shown
  ASSERT_GT(receipt.size(), 64u * 1024);
  const std::wstring file = WriteScratchFile(L"receipt.prn", receipt);
  const ToolRun tcp = RunTool(L"send " + TcpPort("R") + L" \"" + file + L"\"");
  EXPECT_EQ(tcp.exit, 0) << tcp.err;
  EXPECT_TRUE(Contains(tcp.out, std::to_string(receipt.size()) + " bytes written")) << tcp.out;
  EXPECT_TRUE(Contains(tcp.err, "(100%)")) << tcp.err;
  // Waiting for the last 100 bytes lets the whole record arrive before the byte-for-byte
  // comparison.
  ASSERT_TRUE(fakes::WaitForReceived("R", receipt.substr(receipt.size() - 100)));
  EXPECT_EQ(fakes::PrinterRecord("R"), receipt);

  const std::string small = ReceiptFile(20);
  const std::wstring smallFile = WriteScratchFile(L"small.prn", small);
  // A chunk size of 100 splits even this small file into several writes.
  const ToolRun usb = RunTool(L"send USB002 \"" + smallFile + L"\" --chunk 100 --json");
  EXPECT_EQ(usb.exit, 0) << usb.err;
  EXPECT_EQ(usb.Json()["written"].number, static_cast<double>(small.size()));
  // No progress for a small file. The library's own diagnostics, if any, go
  // to standard error too, so the document above parsed.
  EXPECT_FALSE(Contains(usb.err, "sending:")) << usb.err;
  EXPECT_TRUE(fakes::WaitForReceived("U2", small));

  const ToolRun serial = RunTool(L"send COM6 \"" + smallFile + L"\"");
  EXPECT_EQ(serial.exit, 0) << serial.err;
  // Polls for up to 100 times 50 ms, which is five seconds, until the serial record is as long as
  // the file.
  for (int i = 0; i < 100 && SerialRecord(6).size() < small.size(); ++i) Sleep(50);
  EXPECT_EQ(SerialRecord(6), small);
}

TEST_F(TessalyPort, SendToAStalledPrinterFailsWithTheBytesKnownWritten) {
  // 64 MiB is more than the stalled printer takes, so the 500 ms timeout is reached part way
  // through.
  const std::string flood(64 << 20, 'x');
  const std::wstring file = WriteScratchFile(L"flood.prn", flood);
  ASSERT_TRUE(fakes::TellPrinter("P", "stall"));
  const ToolRun run = RunTool(L"send " + TcpPort("P") + L" \"" + file + L"\" --timeout 500 --chunk 1048576 --json");
  // Resumed before the checks, so that printer P is usable again whatever they find.
  ASSERT_TRUE(fakes::TellPrinter("P", "resume"));
  EXPECT_EQ(run.exit, 2);
  const JsonValue json = run.Json();
  EXPECT_FALSE(json["complete"].boolean);
  EXPECT_EQ(json["size"].number, static_cast<double>(flood.size()));
  EXPECT_LT(json["written"].number, json["size"].number);
  // The count only grows by whole 1 MiB chunks, so it is a multiple of the chunk size.
  EXPECT_EQ(static_cast<long long>(json["written"].number) % 1048576, 0);
  EXPECT_TRUE(Contains(json["error"].text, "did not take the data in time"));
  EXPECT_TRUE(Contains(run.err, "bytes are known to have been written")) << run.err;
}

TEST_F(TessalyPort, TestReceiptArrivesAndStartsWithTheResetCommand) {
  const ToolRun run = RunTool(L"test USB001 --width 58");
  EXPECT_EQ(run.exit, 0) << run.err;
  const std::string receipt = TestReceipt(58);
  ASSERT_EQ(receipt.substr(0, 2), "\x1B\x40");
  // The fake must receive exactly TestReceipt(58), which is the receipt for the width given.
  EXPECT_TRUE(fakes::WaitForReceived("U1", receipt));

  const ToolRun tcp = RunTool(L"test " + TcpPort("T") + L" --width 112 --json");
  EXPECT_EQ(tcp.exit, 0) << tcp.err;
  EXPECT_TRUE(tcp.Json()["complete"].boolean);
  EXPECT_TRUE(fakes::WaitForReceived("T", TestReceipt(112)));
}

TEST_F(TessalyPort, DiscoverFindsExactlyThePrintersListeningInTheRange) {
  const std::wstring port = Wide(fakes::PrinterLine("A"));
  const ToolRun run = RunTool(L"discover --from 127.0.0.1 --to 127.0.0.20 --port " + port + L" --timeout 500 --json");
  ASSERT_EQ(run.exit, 0) << run.err;
  const JsonValue json = run.Json();
  EXPECT_EQ(json["scanned"].number, 20);
  const auto& printers = json["printers"].items;
  ASSERT_EQ(printers.size(), 2u) << run.out;
  // Results are in address order, so A at .3 comes before B at .11.
  EXPECT_EQ(printers[0]["address"].text, "127.0.0.3");
  EXPECT_EQ(printers[0]["reply"].text, "T58");
  EXPECT_EQ(printers[0]["model"].text, "Tessaly T58");
  EXPECT_EQ(printers[1]["address"].text, "127.0.0.11");
  EXPECT_EQ(printers[1]["model"].text, "Tessaly L112");
  // 127.0.0.17 never accepts: given up after 500 ms, well within the bound.
  EXPECT_LT(run.milliseconds, 10000u);

  // A range of a single address prints one table row.
  const ToolRun table = RunTool(L"discover --from 127.0.0.3 --to 127.0.0.3 --port " + port);
  EXPECT_EQ(table.exit, 0);
  EXPECT_TRUE(Contains(table.out, "127.0.0.3:" + fakes::PrinterLine("A") + "  T58    Tessaly T58")) << table.out;
}

TEST_F(TessalyPort, RemoveDeletesAnInstalledQueueAndThenItsDriver) {
  const std::wstring package = unattended::CopyPackage();
  // Exit code 3 is Setup.exe's code for an installed queue. Kitchen is installed last and becomes
  // the default printer.
  ASSERT_EQ(unattended::RunSetup(package, L"-T P -D \"Tessaly T80\" -N \"Counter\" -P USB001"), 3);
  ASSERT_EQ(unattended::RunSetup(package, L"-T P -D \"Tessaly T80\" -N \"Kitchen\" -P USB002"), 3);  // 3: installed
  ASSERT_EQ(unattended::DefaultPrinter(), L"Kitchen");

  const ToolRun listed = RunTool(L"ports --json");
  const auto& queues = listed.Json()["queues"].items;
  const auto kitchen = std::find_if(queues.begin(), queues.end(), [](const JsonValue& q) { return q["name"].text == "Kitchen"; });
  ASSERT_NE(kitchen, queues.end());
  EXPECT_EQ((*kitchen)["port"].text, "USB002");
  EXPECT_EQ((*kitchen)["driver"].text, "Tessaly T80");
  EXPECT_TRUE((*kitchen)["default"].boolean);

  // Kitchen still uses the driver, so only the queue goes.
  const ToolRun counter = RunTool(L"remove counter --driver");
  EXPECT_EQ(counter.exit, 0) << counter.err;
  EXPECT_TRUE(Contains(counter.out, "Driver kept: queue 'Kitchen' still uses it")) << counter.out;
  EXPECT_FALSE(unattended::FindQueue(L"Counter").exists);
  const auto drivers = unattended::DriverNames();
  EXPECT_NE(std::find(drivers.begin(), drivers.end(), L"Tessaly T80"), drivers.end());

  const ToolRun refused = RunTool(L"remove Kitchen --driver");
  // Exit 2 is the failure code, and the queue stays in place.
  EXPECT_EQ(refused.exit, 2);
  EXPECT_TRUE(Contains(refused.err, "is the default printer; add --force")) << refused.err;
  EXPECT_TRUE(unattended::FindQueue(L"Kitchen").exists);

  // With --force, the default queue goes, and with it the now unused driver.
  const ToolRun forced = RunTool(L"remove Kitchen --driver --force --json");
  EXPECT_EQ(forced.exit, 0) << forced.err;
  EXPECT_TRUE(forced.Json()["driverRemoved"].boolean);
  EXPECT_FALSE(unattended::FindQueue(L"Kitchen").exists);
  const auto left = unattended::DriverNames();
  EXPECT_EQ(std::find(left.begin(), left.end(), L"Tessaly T80"), left.end());
}

TEST_F(TessalyPort, MissingPortLibraryIsAClearFailure) {
  // The package copy made with false lacks Quirnel.dll, as the expected error text shows.
  const ToolRun run = RunTool(L"ports --json", unattended::CopyPackage(false));
  EXPECT_EQ(run.exit, 2);
  EXPECT_TRUE(Contains(run.Json()["error"].text, "Quirnel.dll is missing")) << run.out;
}

}  // namespace
