// The tool's decisions, without Windows: command line, address ranges, port
// names, the test receipt, send accounting, queue removal and the output.
#include <gtest/gtest.h>

#include <map>

#include "AddressRange.h"
#include "ConnectSweep.h"
#include "JsonReader.h"
#include "JsonWriter.h"
#include "MemoryIni.h"
#include "PortNames.h"
#include "QueueRemoval.h"
#include "Reports.h"
#include "SendProgress.h"
#include "TestReceipt.h"
#include "TextTable.h"
#include "ToolOptions.h"

namespace {

// Turns wide text into bytes for failure messages and for ParseJson, which reads UTF-8; e.g.
// U+00E9 becomes 0xC3 0xA9.
std::string Narrow(const std::wstring& text) {
  std::string out;
  for (const wchar_t c : text) {
    const auto code = static_cast<unsigned long>(c);
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else {  // enough UTF-8 for the texts used here
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

// Takes the vector by value so brace lists of literals can be passed directly.
ParsedToolCommandLine Parse(std::vector<std::wstring> args) { return ParseToolCommandLine(args); }

TEST(ToolCommandLine, ReadsEveryCommandWithItsOperandsAndOptions) {
  auto send = Parse({L"send", L"USB001", L"r.prn", L"--timeout", L"250", L"--chunk", L"512", L"--json"});
  ASSERT_TRUE(send.Options) << Narrow(send.Error);
  EXPECT_EQ(send.Options->Command, ToolCommand::Send);
  EXPECT_EQ(send.Options->Port, L"USB001");
  EXPECT_EQ(send.Options->File, L"r.prn");
  EXPECT_EQ(send.Options->Timeout, 250);
  EXPECT_EQ(send.Options->Chunk, 512);
  EXPECT_TRUE(send.Options->Json);

  auto discover = Parse({L"discover", L"--from", L"127.0.0.1", L"--to", L"127.0.0.20", L"--port", L"9101"});
  ASSERT_TRUE(discover.Options);
  EXPECT_EQ(discover.Options->From, L"127.0.0.1");
  EXPECT_EQ(discover.Options->To, L"127.0.0.20");
  EXPECT_EQ(discover.Options->PrinterPort, 9101);
  // With no --timeout given, the option reads as false.
  EXPECT_FALSE(discover.Options->Timeout);

  // Options may come before an operand: --force precedes the queue name here.
  auto remove = Parse({L"remove", L"--force", L"Front desk", L"--driver"});
  ASSERT_TRUE(remove.Options);
  EXPECT_EQ(remove.Options->Queue, L"Front desk");
  EXPECT_TRUE(remove.Options->Driver && remove.Options->Force);

  auto test = Parse({L"test", L"COM3", L"--width", L"58"});
  ASSERT_TRUE(test.Options);
  EXPECT_EQ(test.Options->Width, 58);
  // Without --width the test command uses 80.
  EXPECT_EQ(Parse({L"test", L"COM3"}).Options->Width, 80);

  // --help wins over everything else on its line, even after an unknown command or with operands
  // missing.
  for (const auto& help : {std::vector<std::wstring>{L"--help"}, {L"send", L"--help"}, {L"bogus", L"--help"}}) {
    auto parsed = Parse(help);
    ASSERT_TRUE(parsed.Options);
    EXPECT_EQ(parsed.Options->Command, ToolCommand::Help);
  }
}

TEST(ToolCommandLine, RefusesWhatItCannotRun) {
  // Each case pairs arguments with a piece of the expected message; only that substring must
  // appear.
  const std::vector<std::pair<std::vector<std::wstring>, std::string>> cases = {
      {{}, "no command"},
      {{L"print"}, "unknown command 'print'"},
      {{L"identify"}, "takes 1 operand"},
      {{L"send", L"USB001"}, "takes 2 operands"},
      {{L"ports", L"extra"}, "takes 0 operands"},
      {{L"status", L"USB001", L"--chunk", L"5"}, "does not take --chunk"},
      {{L"send", L"P", L"F", L"--timeout"}, "--timeout needs a value"},
      {{L"send", L"P", L"F", L"--timeout", L"0"}, "--timeout takes"},
      {{L"send", L"P", L"F", L"--timeout", L"-5"}, "--timeout takes"},
      {{L"send", L"P", L"F", L"--chunk", L"12k"}, "--chunk takes"},
      {{L"send", L"P", L"F", L"--chunk", L"16777217"}, "--chunk takes"},
      {{L"test", L"P", L"--width", L"76"}, "--width takes 58, 80 or 112"},
      {{L"discover", L"--port", L"65536"}, "--port takes"},
      {{L"discover", L"--from", L"127.0.0.1"}, "--from and --to go together"},
  };
  for (const auto& [args, error] : cases) {
    const auto parsed = Parse(args);
    // A refusal never also yields Options.
    EXPECT_FALSE(parsed.Options);
    EXPECT_NE(Narrow(parsed.Error).find(error), std::string::npos) << Narrow(parsed.Error);
  }
}

TEST(AddressRanges, ParseOnlyPlainDottedQuads) {
  // The first part of the address lands in the top byte of the result.
  EXPECT_EQ(ParseIPv4(L"127.0.0.1"), 0x7F000001u);
  EXPECT_EQ(ParseIPv4(L"255.255.255.255"), 0xFFFFFFFFu);
  EXPECT_EQ(ParseIPv4(L"0.0.0.0"), 0u);
  // Refused: empty text, three or five parts, a trailing dot, a part above 255, a four-digit part,
  // an empty part, a leading space, a port suffix, a name and a sign.
  for (const wchar_t* bad : {L"", L"127.0.0", L"127.0.0.1.", L"127.0.0.256", L"127.0.0.0001", L"127..0.1",
                             L" 127.0.0.1", L"127.0.0.1:9100", L"localhost", L"-1.0.0.0"})
    EXPECT_FALSE(ParseIPv4(bad)) << Narrow(bad);
  EXPECT_EQ(IPv4Text(0xC0A80132u), L"192.168.1.50");
}

TEST(AddressRanges, AreBoundedAndInOrder) {
  // Both ends count, so .1 to .20 holds 20 addresses and a single address holds 1.
  const auto twenty = ParseAddressRange(L"127.0.0.1", L"127.0.0.20");
  ASSERT_TRUE(twenty.Range);
  EXPECT_EQ(twenty.Range->Count(), 20u);
  EXPECT_EQ(ParseAddressRange(L"10.0.0.7", L"10.0.0.7").Range->Count(), 1u);
  // 256 addresses may cross a /24 boundary; 257 may not.
  EXPECT_EQ(ParseAddressRange(L"10.0.0.128", L"10.0.1.127").Range->Count(), 256u);
  EXPECT_NE(Narrow(ParseAddressRange(L"10.0.0.128", L"10.0.1.128").Error).find("more than 256"), std::string::npos);
  EXPECT_NE(Narrow(ParseAddressRange(L"0.0.0.0", L"255.255.255.255").Error).find("more than 256"), std::string::npos);
  // A from above to is reported as reversed rather than empty, and a name in either field is
  // quoted back in the message.
  EXPECT_NE(Narrow(ParseAddressRange(L"127.0.0.20", L"127.0.0.1").Error).find("reversed"), std::string::npos);
  EXPECT_NE(Narrow(ParseAddressRange(L"127.0.0.1", L"printer").Error).find("'printer' is not"), std::string::npos);
}

TEST(AddressRanges, LocalRangesAreTheAdaptersSlash24sWithoutLoopback) {
  // Two adapters in the same /24 give one range and loopback gives none; each range runs from .1
  // to .254, 254 addresses, in order of first appearance.
  const auto ranges = LocalRanges({0x7F000001u, 0xC0A80132u, 0xC0A801FEu, 0x0A000005u});
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].First, 0xC0A80101u);
  EXPECT_EQ(ranges[0].Last, 0xC0A801FEu);
  EXPECT_EQ(ranges[1].First, 0x0A000001u);
  EXPECT_EQ(ranges[1].Count(), 254u);
  EXPECT_TRUE(LocalRanges({0x7F000001u}).empty());
}

TEST(ConnectSweep, KeepsAtMostTheBoundInFlightAndGivesUpOnTime) {
  const AddressRange range{100, 109};  // ten addresses
  // Ten addresses, at most four connects at once, each given up 500 time units after its start.
  ConnectSweep sweep(range, 4, 500);
  EXPECT_EQ(sweep.Start(0), (std::vector<std::uint32_t>{100, 101, 102, 103}));
  EXPECT_TRUE(sweep.Start(10).empty());  // the bound is reached
  // Finishing 101 and 102 frees two slots, so the next Start hands out 104 and 105 and four are in
  // flight again: 100, 103, 104, 105.
  sweep.Finished(101, true);
  sweep.Finished(102, false);
  sweep.Finished(555, true);  // not one of ours: ignored
  EXPECT_EQ(sweep.Start(100), (std::vector<std::uint32_t>{104, 105}));
  EXPECT_EQ(sweep.InFlight(), 4u);
  EXPECT_TRUE(sweep.Expire(499).empty());
  // An address expires once now is at least 500 past its start: those started at 0 expire at 500,
  // not 499; 104 and 105, started at 100, expire at 600.
  EXPECT_EQ(sweep.Expire(500), (std::vector<std::uint32_t>{100, 103}));  // started at 0
  sweep.Finished(100, true);  // too late: it was given up
  EXPECT_EQ(sweep.Start(500), (std::vector<std::uint32_t>{106, 107}));
  EXPECT_EQ(sweep.Expire(600), (std::vector<std::uint32_t>{104, 105}));
  sweep.Finished(107, true);
  EXPECT_EQ(sweep.Start(600), (std::vector<std::uint32_t>{108, 109}));
  EXPECT_FALSE(sweep.Done());
  sweep.Finished(109, true);
  // 106 started at 500 and 108 at 600; with nothing left to start and none in flight, Done turns
  // true.
  EXPECT_EQ(sweep.Expire(5000), (std::vector<std::uint32_t>{106, 108}));
  EXPECT_TRUE(sweep.Done());
  // Only connects that finished with true before expiry count, in address order; 100 came too late
  // and 102 failed.
  EXPECT_EQ(sweep.Accepted(), (std::vector<std::uint32_t>{101, 107, 109}));
}

TEST(ConnectSweep, CoversTheTopOfTheAddressSpaceWithoutWrapping) {
  // The range ends at the top address, so the sweep must stop there instead of wrapping to zero;
  // the second Start hands out nothing.
  ConnectSweep sweep({0xFFFFFFFEu, 0xFFFFFFFFu}, 32, 100);
  EXPECT_EQ(sweep.Start(0).size(), 2u);
  EXPECT_TRUE(sweep.Start(0).empty());
  EXPECT_EQ(sweep.Expire(100).size(), 2u);
  EXPECT_TRUE(sweep.Done());
}

TEST(PortNames, SpoolerUsbNamesFindTheirFilterAndOtherNamesPassThrough) {
  // The first filter owns port numbers 1 and 12, the second 3 and 1000, so USB009, in neither, has
  // no library name.
  const UsbPortLists usb{{1, 12}, {3, 1000}};
  const std::vector<std::pair<std::wstring, std::optional<std::wstring>>> cases = {
      {L"USB001", L"USBvid_0483&pid_5720:1"},
      {L"USB012", L"USBvid_0483&pid_5720:12"},
      {L"USB003", L"USBvid_0fe6&pid_811e:3"},
      {L"USB1000", L"USBvid_0fe6&pid_811e:1000"},
      {L"USB009", std::nullopt},
      {L"USBvid_0483&pid_5720:7", L"USBvid_0483&pid_5720:7"},
      {L"COM3", L"COM3:9600,N,8,1,N"},
      {L"COM12:", L"COM12:9600,N,8,1,N"},
      {L"COM3:19200,E,7,1,H", L"COM3:19200,E,7,1,H"},
      {L"127.0.0.1:9100", L"127.0.0.1:9100"},
      {L"FILE:C:\\out.prn", L"FILE:C:\\out.prn"},
      {L"LPT1", L"LPT1"},
  };
  // COM names without settings get 9600,N,8,1,N appended, with or without a trailing colon; names
  // already carrying settings, network ports, FILE: and LPT pass through unchanged.
  for (const auto& [port, expected] : cases) EXPECT_EQ(LibraryPortName(port, usb), expected) << Narrow(port);
  EXPECT_EQ(UsbSpoolerPortName(1), L"USB001");
  // Spooler names pad to three digits but never cut a longer number.
  EXPECT_EQ(UsbSpoolerPortName(1000), L"USB1000");
}

TEST(PortNames, RepliesShowEveryByteAndFeedTheRulesWithoutUnderscores) {
  EXPECT_EQ(ReplyText("TM80"), L"TM80");
  // Printable characters stand as themselves; NUL, escape, backslash and bytes from 0x80 become \x
  // and two upper-case hex digits, so a literal backslash cannot pass for an escape.
  EXPECT_EQ(ReplyText(std::string("A\0\x1b\\\xff", 5)), L"A\\x00\\x1B\\x5C\\xFF");
  // Leading underscores are dropped and the text stops at the first NUL; a reply of only
  // underscores leaves nothing.
  EXPECT_EQ(ReplyModelText("__L112"), L"L112");
  EXPECT_EQ(ReplyModelText(std::string("T80\0junk", 8)), L"T80");
  EXPECT_EQ(ReplyModelText("___"), L"");
  EXPECT_EQ(StatusText(3), L"ready");
  EXPECT_NE(StatusText(2).find(L"paper"), std::wstring::npos);
}

TEST(TestReceipt, IsAResetTitleRulerCodePageFeedAndCut) {
  for (const int width : {58, 80, 112}) {
    const std::string receipt = TestReceipt(width);
    const int columns = ReceiptColumns(width);
    ASSERT_GT(columns, 0);
    EXPECT_EQ(receipt.substr(0, 2), "\x1B\x40");
    EXPECT_EQ(receipt.substr(receipt.size() - 7), std::string("\x1B\x64\x04\x1D\x56\x42\x00", 7));
    EXPECT_NE(receipt.find("TEST RECEIPT"), std::string::npos);
    // The units line of the ruler is exactly as wide as the paper.
    std::string units;
    // The units line repeats 1 to 9 then 0 across the columns, so 32 columns end in ...9012; the
    // second find checks it runs no column further.
    for (int c = 1; c <= columns; ++c) units.push_back(static_cast<char>('0' + c % 10));
    EXPECT_NE(receipt.find("\n" + units + "\n"), std::string::npos) << width;
    EXPECT_EQ(receipt.find("\n" + units + "1"), std::string::npos);
    // Code page 437 selected, then its upper half.
    const std::size_t page = receipt.find(std::string("\x1B\x74\x00", 3));
    ASSERT_NE(page, std::string::npos);
    // Every byte from 0x80 to 0xFF must appear after the code page command.
    for (int byte = 0x80; byte <= 0xFF; ++byte)
      EXPECT_NE(receipt.find(static_cast<char>(byte), page), std::string::npos) << byte;
  }
  EXPECT_EQ(ReceiptColumns(58), 32);
  EXPECT_EQ(ReceiptColumns(80), 48);
  // An unsupported width gives 0 columns, which the loop's ASSERT_GT would catch.
  EXPECT_EQ(ReceiptColumns(76), 0);
}

TEST(SendAccounting, ReadsEachPtIoResult) {
  struct Case {
    std::uint32_t io;
    std::int32_t count;
    ChunkOutcome outcome;
    std::uint64_t bytes;
  };
  // With a 4096-byte chunk: a full positive count is Written; a negative count is TimedOut with
  // nothing counted; a short positive count is Failed but keeps its bytes; the other two io values
  // are Failed with none.
  for (const Case& c : {Case{0x100, 4096, ChunkOutcome::Written, 4096}, Case{0x100, -4096, ChunkOutcome::TimedOut, 0},
                        Case{0x10000, 0, ChunkOutcome::Failed, 0}, Case{0x100, 1000, ChunkOutcome::Failed, 1000},
                        Case{0x0, 0, ChunkOutcome::Failed, 0}}) {
    const ChunkResult result = ReadChunkResult(c.io, c.count, 4096);
    EXPECT_EQ(result.Outcome, c.outcome) << c.io << " " << c.count;
    EXPECT_EQ(result.Bytes, c.bytes);
  }
}

TEST(SendAccounting, StopsAtTheFirstChunkThatDidNotGoOutWhole) {
  SendTally tally(10000);
  EXPECT_TRUE(tally.Add({ChunkOutcome::Written, 4096}));
  EXPECT_FALSE(tally.Add({ChunkOutcome::TimedOut, 0}));
  // Once a chunk fails or times out the tally stays stopped: later writes return false and add
  // nothing, so Written stays 4096.
  EXPECT_FALSE(tally.Add({ChunkOutcome::Written, 4096}));  // nothing counts after the gap
  EXPECT_EQ(tally.Written(), 4096u);
  EXPECT_FALSE(tally.Complete());
  // The message gives the cause from the stopping chunk, then the bytes known written against the
  // total.
  EXPECT_EQ(SendFailureText(tally),
            L"the printer did not take the data in time; 4096 of 10000 bytes are known to have been written");

  SendTally partial(100);
  partial.Add({ChunkOutcome::Failed, 60});
  EXPECT_EQ(partial.Written(), 60u);
  EXPECT_NE(SendFailureText(partial).find(L"the write failed"), std::wstring::npos);

  // A tally of whole writes that falls short of the total is reported as a file not read to its
  // end, not as a printer fault.
  SendTally shortRead(100);
  shortRead.Add({ChunkOutcome::Written, 40});
  EXPECT_FALSE(shortRead.Complete());
  EXPECT_NE(SendFailureText(shortRead).find(L"could not be read to its end; 40 of 100"), std::wstring::npos);

  // A zero total is complete before anything is added.
  EXPECT_TRUE(SendTally(0).Complete());
}

TEST(SendAccounting, ProgressChangesOnlyWithItsPercentage) {
  SendTally tally(200000);
  // ProgressChanged is true only when the whole percentage differs from the last one reported, and
  // on the first call.
  EXPECT_TRUE(tally.ProgressChanged());  // 0% is shown once
  EXPECT_FALSE(tally.ProgressChanged());
  tally.Add({ChunkOutcome::Written, 1000});  // still 0%
  EXPECT_FALSE(tally.ProgressChanged());
  // 1000 plus 64536 is 65536 of 200000, 32.768%, shown cut down to 32%.
  tally.Add({ChunkOutcome::Written, 64536});
  EXPECT_TRUE(tally.ProgressChanged());
  EXPECT_EQ(tally.ProgressText(), L"65536 of 200000 bytes (32%)");
}

TEST(QueueRemoval, RemovesOnlyWhatIsSafe) {
  // The fourth field marks the default queue; Front desk and Kitchen share one driver.
  const std::vector<QueueInfo> queues = {{L"Front desk", L"USB001", L"Tessaly T80", true},
                                         {L"Kitchen", L"USB002", L"Tessaly T80", false},
                                         {L"Labels", L"LPT1:", L"Tessaly L58", false}};
  // Names match without regard to case, and the default queue is refused unless forced.
  EXPECT_EQ(PlanQueueRemoval(queues, L"Bar", true, true).Verdict, RemovalVerdict::NotFound);
  EXPECT_EQ(PlanQueueRemoval(queues, L"front DESK", false, false).Verdict, RemovalVerdict::IsDefault);

  const RemovalPlan forced = PlanQueueRemoval(queues, L"front desk", true, true);
  EXPECT_EQ(forced.Verdict, RemovalVerdict::Remove);
  EXPECT_EQ(forced.Queue, L"Front desk");
  // The driver is removed only when no other queue uses it; otherwise Driver is empty and
  // DriverKeptFor names the queue still using it.
  EXPECT_EQ(forced.Driver, L"");  // Kitchen still prints with it
  EXPECT_EQ(forced.DriverKeptFor, L"Kitchen");

  const RemovalPlan labels = PlanQueueRemoval(queues, L"Labels", true, false);
  EXPECT_EQ(labels.Driver, L"Tessaly L58");
  // Without the driver flag, Driver stays empty even when no other queue uses it.
  EXPECT_EQ(PlanQueueRemoval(queues, L"Labels", false, false).Driver, L"");
}

TEST(JsonOutput, IsOneDocumentWithEveryTextEscaped) {
  JsonWriter json;
  json.BeginObject().Key(L"name").String(L"a \"b\" \\ c\n\x01\x7f\u00e9");
  json.Key(L"list").BeginArray().Number(-3).Bool(true).Null().BeginObject().EndObject().BeginArray().EndArray();
  json.EndArray().Key(L"n").Number(9100).EndObject();
  EXPECT_EQ(json.Text(),
            L"{\"name\":\"a \\\"b\\\" \\\\ c\\n\\u0001\x7f\u00e9\",\"list\":[-3,true,null,{},[]],\"n\":9100}");
  // Reading the text back checks the escaping from the reader's side; é returns as its two UTF-8
  // bytes.
  const auto parsed = ParseJson(Narrow(json.Text()));
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)["name"].text, "a \"b\" \\ c\n\x01\x7f\xC3\xA9");
  EXPECT_EQ((*parsed)["list"].items.size(), 5u);
  EXPECT_EQ((*parsed)["n"].number, 9100);
  // Empty text, an unclosed object, a trailing comma, a missing comma, a leading zero, a raw
  // control character, two documents and a cut-off word all fail.
  for (const char* bad : {"", "{", "{\"a\":1,}", "[1 2]", "{\"a\":01}", "\"\x01\"", "{} {}", "tru"})
    EXPECT_FALSE(ParseJson(bad)) << bad;
}

TEST(TableOutput, AlignsColumnsUnderTheirHeadings) {
  TextTable table({L"PORT", L"REPLY", L"MODEL"});
  table.AddRow({L"USB001", L"TM80", L"Tessaly T80"});
  table.AddRow({L"USB1000", L"(no reply)"});
  // Each column is padded to its widest cell plus two spaces, e.g. PORT to 9 for USB1000; the last
  // column and short rows get no trailing padding.
  EXPECT_EQ(table.Text(),
            L"PORT     REPLY       MODEL\n"
            L"USB001   TM80        Tessaly T80\n"
            L"USB1000  (no reply)\n");
}

PrintObjectArray SmallCatalog() {
  PrintObjectArray catalog;
  MemoryIni ini;
  // Two printer types are listed under SPECIAL Type, each with a description and its models.
  ini.Set(L"SPECIAL", L"Type", L"R,L")
      .Set(L"R", L"Desc", L"Receipt,R")
      .Set(L"R", L"Printers", L"T58,T80")
      .Set(L"L", L"Desc", L"Label,L")
      .Set(L"L", L"Printers", L"L58,L112");
  BuildPrinterCatalog(ini, catalog);
  return catalog;
}

TEST(Reports, NameTheCatalogueModelOfAReplyThroughTheInstallersRules) {
  const PrintObjectArray catalog = SmallCatalog();
  // The reply is read through the rules and matched to catalogue model T80, with a description.
  const PrinterIdentity t80 = IdentifyReply(catalog, "TM80");
  EXPECT_EQ(t80.Model, L"T80");
  EXPECT_EQ(t80.Description, L"Thermal 80 mm");
  EXPECT_EQ(IdentifyReply(catalog, "__L112").Model, L"L112");
  // A 112 mm receipt printer: position 2 of a group with two models.
  const PrinterIdentity t112 = IdentifyReply(catalog, "T112");
  // A reply the rules can read but the catalogue lacks gives an empty Model, while the text still
  // carries the description.
  EXPECT_EQ(t112.Model, L"");
  EXPECT_NE(IdentifyText(L"USB001", t112, false).find(L"(not in catalogue) (Thermal 112 mm)"), std::wstring::npos);
}

TEST(Reports, PortsDocumentHoldsEveryPrinterAndQueue) {
  PortsReport report;
  report.Serial = {L"COM1", L"COM5"};
  // The second printer has an empty identity, which the document shows as answered false with a
  // null reply.
  UsbPrinterInfo answered{1, UsbFilter::First, true, IdentifyReply(SmallCatalog(), "TM80")};
  UsbPrinterInfo silent{3, UsbFilter::Second, true, {}};
  report.Usb = {answered, silent};
  report.Queues = {{L"Front \"desk\"", L"USB001", L"Tessaly T80", true}};

  const auto json = ParseJson(Narrow(PortsText(report, true)));
  ASSERT_TRUE(json);
  ASSERT_EQ((*json)["usb"].items.size(), 2u);
  const JsonValue& first = (*json)["usb"].items[0];
  EXPECT_EQ(first["port"].text, "USB001");
  EXPECT_EQ(first["reply"].text, "TM80");
  EXPECT_EQ(first["model"].text, "T80");
  const JsonValue& second = (*json)["usb"].items[1];
  EXPECT_EQ(second["filter"].text, "vid_0fe6&pid_811e");
  EXPECT_FALSE(second["answered"].boolean);
  EXPECT_EQ(second["reply"].type, JsonValue::Type::Null);
  // A queue name holding quotes must come back intact through the document's escaping.
  EXPECT_EQ((*json)["queues"].items[0]["name"].text, "Front \"desk\"");
  EXPECT_TRUE((*json)["queues"].items[0]["default"].boolean);
  EXPECT_EQ((*json)["serial"].items.size(), 2u);

  const std::wstring table = PortsText(report, false);
  EXPECT_NE(table.find(L"Serial ports: COM1 COM5\n"), std::wstring::npos);
  // USB rows show port, filter, reply, and model with description, or "-" when there is no model.
  EXPECT_NE(table.find(L"USB001  vid_0483&pid_5720  TM80        T80 (Thermal 80 mm)"), std::wstring::npos) << Narrow(table);
  EXPECT_NE(table.find(L"USB003  vid_0fe6&pid_811e  (no reply)  -"), std::wstring::npos);
  // An empty report says none in each of its three sections.
  EXPECT_EQ(PortsText(PortsReport{}, false), L"Serial ports: none\n\nUSB printers: none\n\nQueues: none\n");
}

TEST(Reports, EveryCommandsDocumentParses) {
  SendTally stalled(100000);
  stalled.Add({ChunkOutcome::Written, 4096});
  stalled.Add({ChunkOutcome::TimedOut, 0});
  // An identity built from a reply with a quote and a control character checks escaping in
  // identify output.
  DiscoverReport discover{{L"127.0.0.1-127.0.0.20"}, 9100, 20, {{L"127.0.0.3", IdentifyReply(SmallCatalog(), "T58")}}};
  RemoveReport removed{{RemovalVerdict::Remove, L"Q", L"D", L""}, true};
  // Each command's document, the error form included, must parse as exactly one JSON value.
  for (const std::wstring& text :
       {IdentifyText(L"USB001", IdentifyReply(SmallCatalog(), "x\"y\x01"), true),
        StatusReportText(L"127.0.0.1:9100", 3, true), SendText(L"COM3", L"C:\\r.prn", stalled, true),
        DiscoverText(discover, true), RemoveText(removed, true), ErrorJson(L"no queue named 'x'", 3)}) {
    const auto json = ParseJson(Narrow(text));
    EXPECT_TRUE(json) << Narrow(text);
  }
  const auto send = ParseJson(Narrow(SendText(L"COM3", L"r.prn", stalled, true)));
  // The send document counts only the bytes known written before the stall.
  EXPECT_EQ((*send)["written"].number, 4096);
  EXPECT_FALSE((*send)["complete"].boolean);
  const auto found = ParseJson(Narrow(DiscoverText(discover, true)));
  EXPECT_EQ((*found)["printers"].items[0]["model"].text, "T58");
}

}  // namespace
