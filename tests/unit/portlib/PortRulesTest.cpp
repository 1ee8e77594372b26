/*
 * Checks the pure rules behind the port library without any port open. These cover how a name
 * picks a kind, and how a serial name becomes line settings and texts. They also cover how status
 * values, write errors and waits are judged, and how received bytes and port lists are held within
 * fixed sizes. Most tests run a table through one function, so each row records one input and the
 * exact answer required of it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PortKind.h"
#include "PortRules.h"
#include "ReceiveBuffer.h"
#include "SerialLine.h"
#include "quirnel.h"

// Matching is case-sensitive: a lowercase com name, a bare "FILE" without its colon, and names
// with no marker at all get no kind.
TEST(ChoosePortKind, FirstMarkerInOrderDecides) {
  struct Case {
    const wchar_t* name;
    std::optional<PortChoice> choice;
  };
  const Case cases[] = {
      {L"COM1:9600,N,8,1,N", PortChoice::Serial},
      {L"LPT1", PortChoice::Parallel},
      {L"USBvid_0483&pid_5720:2", PortChoice::USB},
      {L"FILE:C:\\out.prn", PortChoice::File},
      {L"192.168.1.50:9100", PortChoice::Ethernet},
      // A name that starts with "FILE:" is a file whatever its path holds;
      // otherwise "COM" is looked for before "FILE:", "LPT" before "USB".
      {L"FILE:C:\\COMMANDS\\out.prn", PortChoice::File},
      {L"FILE:\\\\host\\LPT1\\USB.prn", PortChoice::File},
      {L"C:\\FILE:COM1", PortChoice::Serial},
      {L"USB-LPT", PortChoice::Parallel},
      {L"FILE:out.prn", PortChoice::File},
      {L"file:out.prn", PortChoice::Ethernet},  // case matters: only the '.' matches
      {L"com1:9600,N,8,1,N", std::nullopt},
      {L"FILE", std::nullopt},
      {L"printer", std::nullopt},
      {L"", std::nullopt},
  };
  // The failure message gives the name's length rather than the wide name itself.
  for (const Case& c : cases) EXPECT_EQ(ChoosePortKind(c.name), c.choice) << std::wstring(c.name).size();
}

// Only list kinds 0 to 3 map to a choice. The USB filter differs between the two list calls, and a
// non-USB kind gets an empty filter.
TEST(ListKindChoice, OnlyFourKindsAndUsbFiltersPerCall) {
  EXPECT_EQ(ListKindChoice(0), PortChoice::USB);
  EXPECT_EQ(ListKindChoice(1), PortChoice::Serial);
  EXPECT_EQ(ListKindChoice(2), PortChoice::Parallel);
  EXPECT_EQ(ListKindChoice(3), PortChoice::Ethernet);
  EXPECT_EQ(ListKindChoice(4), std::nullopt);
  EXPECT_EQ(ListKindChoice(0xFFFFFFFFu), std::nullopt);
  EXPECT_EQ(ListFilter(PortChoice::USB, ListCall::GetPorts), L"vid_0483&pid_5720");
  EXPECT_EQ(ListFilter(PortChoice::USB, ListCall::GetPorts2), L"vid_0fe6&pid_811e");
  EXPECT_EQ(ListFilter(PortChoice::Serial, ListCall::GetPorts2), L"");
}

// Fields split on ':' and ',' alike, as the COM3 row mixes both. Parity keeps the first letter of
// its field, so "Odd" becomes 'O'. Flow knows only uppercase H and S, and anything else is None.
TEST(ParseSerialName, FieldsSeparatorsAndMissingFields) {
  struct Case {
    const wchar_t* name;
    const wchar_t* port;
    std::int32_t baud;
    wchar_t parity;
    std::int32_t data, stop;
    FlowControl flow;
  };
  // In "COM1::,,,,H,extra" the separators make eight fields with H in the seventh, so the six
  // fields read are all empty and flow stays None. "96x0" gives 96, "b1" gives 0, and 99999999999
  // is held at 2147483647.
  const Case cases[] = {
      {L"COM1:9600,N,8,1,N", L"COM1", 9600, L'N', 8, 1, FlowControl::None},
      {L"COM3,115200:E:7:2:H", L"COM3", 115200, L'E', 7, 2, FlowControl::Hardware},
      {L"COM12:19200,Odd,8,1,Soft", L"COM12", 19200, L'O', 8, 1, FlowControl::Software},
      {L"COM1:9600,N,8,1,X", L"COM1", 9600, L'N', 8, 1, FlowControl::None},
      {L"COM1:9600,N,8,1,h", L"COM1", 9600, L'N', 8, 1, FlowControl::None},  // letters are case-sensitive
      {L"COM1:9600,N,8,1,", L"COM1", 9600, L'N', 8, 1, FlowControl::None},
      // Fewer than six fields: the rest read as empty, never past the name.
      {L"COM1:9600,N,8,1", L"COM1", 9600, L'N', 8, 1, FlowControl::None},
      {L"COM1:1234567890", L"COM1", 1234567890, L'\0', 0, 0, FlowControl::None},
      {L"COM1234567890123", L"COM1234567890123", 0, L'\0', 0, 0, FlowControl::None},
      // Numbers take their leading digits only, 0 without any, and stay in range.
      {L"COM1:96x0,N,8a,b1,N", L"COM1", 96, L'N', 8, 0, FlowControl::None},
      {L"COM1:99999999999,N,8,1,N", L"COM1", 2147483647, L'N', 8, 1, FlowControl::None},
      {L"COM1::,,,,H,extra", L"COM1", 0, L'\0', 0, 0, FlowControl::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.name).size());
    const std::optional<SerialLineRequest> line = ParseSerialName(c.name);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->Port, c.port);
    EXPECT_EQ(line->Baud, c.baud);
    EXPECT_EQ(line->Parity, c.parity);
    EXPECT_EQ(line->DataBits, c.data);
    EXPECT_EQ(line->StopBits, c.stop);
    EXPECT_EQ(line->Flow, c.flow);
  }
}

// The cut is on length alone: 14 characters are refused though port and baud are readable, while
// 15 are accepted with no flow field.
TEST(ParseSerialName, RefusesNamesShorterThanFifteen) {
  EXPECT_FALSE(ParseSerialName(L"COM1:9600").has_value());
  EXPECT_FALSE(ParseSerialName(L"COM1:9600,N,8,").has_value());  // 14
  EXPECT_TRUE(ParseSerialName(L"COM1:9600,N,8,1").has_value());  // 15
}

// The device path is the "\\.\" prefix plus the port name and must fit in 50 characters with its
// terminator. The definition text has the same bound, so 49 characters is the most either can
// hold.
TEST(SerialTexts, DevicePathAndDefinitionFitInFiftyCharacters) {
  SerialLineRequest line = *ParseSerialName(L"COM7:9600,N,8,1,N");
  EXPECT_EQ(SerialDevicePath(line), L"\\\\.\\COM7");
  EXPECT_EQ(SerialDefinition(line), L"baud=9600 parity=N data=8 stop=1");

  line.Port = std::wstring(45, L'C');  // "\\.\" + 45 = 49 characters and the terminator
  EXPECT_TRUE(SerialDevicePath(line).has_value());
  line.Port += L'C';
  EXPECT_FALSE(SerialDevicePath(line).has_value());

  // These extremes would make a 63-character definition, which is refused whole rather than
  // shortened.
  line.Baud = -2147483647 - 1;
  line.DataBits = 2147483647;
  line.StopBits = 2147483647;  // 63 characters: refused, never cut
  EXPECT_FALSE(SerialDefinition(line).has_value());
  line.Baud = 1000000000;
  line.DataBits = 1000;
  line.StopBits = 100000000;  // exactly 49 characters
  EXPECT_EQ(SerialDefinition(line)->size(), 49u);

  // Parsing succeeds here, but the missing parity field leaves '\0', so only the definition is
  // refused.
  line = *ParseSerialName(L"COM1:1234567890");
  EXPECT_FALSE(SerialDefinition(line).has_value()) << "no parity letter to put in the text";
}

// RtsControl 2 is the DCB handshake setting, used only for hardware flow. Software flow sets both
// XON/XOFF directions, and None sets nothing.
TEST(FlowFlagsFor, EachChoiceSetsItsFlags) {
  const FlowFlags none = FlowFlagsFor(FlowControl::None);
  EXPECT_FALSE(none.OutxCtsFlow || none.OutX || none.InX);
  EXPECT_EQ(none.RtsControl, 0u);
  const FlowFlags hardware = FlowFlagsFor(FlowControl::Hardware);
  EXPECT_TRUE(hardware.OutxCtsFlow);
  EXPECT_FALSE(hardware.OutX || hardware.InX);
  EXPECT_EQ(hardware.RtsControl, 2u);
  const FlowFlags software = FlowFlagsFor(FlowControl::Software);
  EXPECT_TRUE(software.OutX && software.InX);
  EXPECT_FALSE(software.OutxCtsFlow);
  EXPECT_EQ(software.RtsControl, 0u);
}

// Only exactly 0x30, CTS and DSR on, is ready. One line missing, or ring 0x40 or carrier 0x80
// added, is offline, and so is an unreadable modem state.
TEST(StatusRules, SerialModemLinesAndParallelStatusByte) {
  EXPECT_EQ(SerialStatusFromModem(0x30), PT_STATUS_READY);
  for (std::uint32_t modem : {0x00u, 0x10u, 0x20u, 0x70u, 0xB0u, 0xF0u})
    EXPECT_EQ(SerialStatusFromModem(modem), PT_STATUS_OFFLINE) << modem;
  EXPECT_EQ(SerialStatusFromModem(std::nullopt), PT_STATUS_OFFLINE);

  struct Case {
    std::optional<std::uint8_t> byte;
    std::int32_t status;
  };
  // The parallel rows follow one precedence. Bit 0x10 gives 1 even with 0x04 set; otherwise 0x04
  // gives 2; otherwise the result is 3, as 0x00 and 0xEB show. No byte at all gives 0.
  const Case cases[] = {{0x00, 3}, {0x10, 1}, {0x14, 1}, {0x04, 2}, {0xEB, 3}, {0xFF, 1}, {std::nullopt, 0}};
  for (const Case& c : cases) EXPECT_EQ(ParallelStatusFromByte(c.byte), c.status) << int(c.byte.value_or(0));
}

// A valid name is LPT, then a number not starting with 0 and at most one ':', optionally after a
// "\\.\" or "\\?\" prefix. Lowercase, trailing text and other paths are refused.
TEST(IsParallelDeviceName, OnlyNumberedLptDevices) {
  for (const wchar_t* name : {L"LPT1", L"LPT1:", L"LPT12", L"\\\\.\\LPT2", L"\\\\?\\LPT3:"})
    EXPECT_TRUE(IsParallelDeviceName(name)) << std::wstring(name).size();
  for (const wchar_t* name : {L"LPT", L"LPTZ", L"LPT0", L"LPT01", L"..\\LPTescape", L"LPT1.txt", L"LPT1::", L"C:\\LPT1",
                              L"lpt1", L"\\\\.\\", L"LPT1 ", L"\\\\host\\LPT1"})
    EXPECT_FALSE(IsParallelDeviceName(name)) << std::wstring(name).size();
}

// Only 995 reissues the write. The listed codes give up on the device, and any other code, 0
// included, pauses and retries.
TEST(ActionAfterWriteError, GoneDevicesGiveUpCancelledWritesGoOnOthersPause) {
  for (std::uint32_t gone : {6u, 55u, 64u, 1167u, 1236u, 10053u, 10054u, 10057u, 10058u})
    EXPECT_EQ(ActionAfterWriteError(gone), WriteErrorAction::GiveUp) << gone;
  EXPECT_EQ(ActionAfterWriteError(995), WriteErrorAction::Reissue);
  for (std::uint32_t other : {0u, 87u, 1117u, 121u, 10035u})
    EXPECT_EQ(ActionAfterWriteError(other), WriteErrorAction::PauseAndRetry) << other;
}

// With capacity 8, 5 + 3 fills the buffer exactly. Adding 1 to the 8 held would overflow, so those
// 8 are dropped and only byte 9 stays. A 12-byte chunk keeps bytes 1 to 8.
TEST(ReceiveBuffer, AppendDropsHeldBytesWhenAChunkWouldOverflow) {
  ReceiveBuffer<8> buffer;
  const std::uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  buffer.Append(bytes, 5);
  buffer.Append(bytes + 5, 3);  // exactly full: kept
  EXPECT_EQ(buffer.Count(), 8u);
  buffer.Append(bytes + 8, 1);  // one more: the eight held go first
  EXPECT_EQ(buffer.Count(), 1u);
  std::uint8_t out[16] = {};
  EXPECT_EQ(buffer.Take(out, 16), 1u);
  EXPECT_EQ(out[0], 9);

  buffer.Append(bytes, 12);  // longer than the buffer: its first eight bytes, nothing past it
  EXPECT_EQ(buffer.Count(), 8u);
  EXPECT_EQ(buffer.Take(out, 16), 8u);
  EXPECT_EQ(out[7], 8);
}

// Take empties the buffer whatever length it copies: 4 of 10 bytes go out and the other 6 are
// discarded.
TEST(ReceiveBuffer, TakeCopiesAtMostLengthAndDropsTheRest) {
  ReceiveBuffer<4096> buffer;
  const std::uint8_t ten[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  buffer.Append(ten, 10);
  std::uint8_t out[10] = {};
  EXPECT_EQ(buffer.Take(out, 4), 4u);
  EXPECT_EQ(std::string(out, out + 4), "0123");
  EXPECT_EQ(out[4], 0);
  EXPECT_EQ(buffer.Count(), 0u);
  EXPECT_EQ(buffer.Take(out, 4), 0u);
}

// TakeFront keeps the rest in order: after "T-M" leaves, "ODEL" stays and new bytes join behind
// it, giving "ODELT-".
TEST(ReceiveBuffer, TakeFrontKeepsWhatDidNotFitForTheNextTake) {
  ReceiveBuffer<16> buffer;
  const std::uint8_t seven[] = {'T', '-', 'M', 'O', 'D', 'E', 'L'};
  buffer.Append(seven, 7);
  std::uint8_t out[16] = {};
  EXPECT_EQ(buffer.TakeFront(out, 3), 3u);
  EXPECT_EQ(std::string(out, out + 3), "T-M");
  EXPECT_EQ(buffer.Count(), 4u);
  buffer.Append(seven, 2);
  EXPECT_EQ(buffer.TakeFront(out, 16), 6u);
  EXPECT_EQ(std::string(out, out + 6), "ODELT-");
  EXPECT_EQ(buffer.TakeFront(out, 16), 0u);
}

// ReadWaitSatisfied needs a non-zero first count at least as large as the second. WaitForReceived
// polls before each 50 ms sleep and sleeps at most timeout / 50, rounded up, times: 1000 gives 20,
// 120 gives 3 and 1 gives 1. A zero or negative timeout never sleeps.
TEST(ReadWait, StopsWhenEnoughIsHeldOrAfterTheTimeoutInFiftyMillisecondSteps) {
  EXPECT_FALSE(ReadWaitSatisfied(0, 0));
  EXPECT_FALSE(ReadWaitSatisfied(4, 10));
  EXPECT_TRUE(ReadWaitSatisfied(10, 10));
  EXPECT_TRUE(ReadWaitSatisfied(10, 4));

  struct Case {
    std::int32_t timeout;
    int enoughAfterPolls;  // -1: never
    int sleeps;
  };
  const Case cases[] = {{1000, -1, 20}, {120, -1, 3}, {50, -1, 1}, {1, -1, 1}, {0, -1, 0},
                        {-50, -1, 0},   {1000, 0, 0}, {1000, 3, 3}};
  for (const Case& c : cases) {
    int polls = 0, slept = 0, total = 0;
    WaitForReceived(
        c.timeout, [&] { return c.enoughAfterPolls >= 0 && polls++ >= c.enoughAfterPolls; },
        [&](std::int32_t ms) {
          ++slept;
          total += ms;
        });
    EXPECT_EQ(slept, c.sleeps) << c.timeout << " " << c.enoughAfterPolls;
    EXPECT_EQ(total, 50 * c.sleeps);
  }
}

// Unlike WaitForReceived, which treats 0 as no wait, EffectiveTimeout maps every non-positive
// value to 1000 ms.
TEST(EffectiveTimeout, ZeroAndNegativeMeanTheDefault) {
  EXPECT_EQ(EffectiveTimeout(0), 1000);
  EXPECT_EQ(EffectiveTimeout(-1), 1000);
  EXPECT_EQ(EffectiveTimeout(1), 1);
  EXPECT_EQ(EffectiveTimeout(500), 500);
}

// Each entry is stored with a trailing ','. The text plus its terminator must stay within 260
// characters, and once one entry is refused, every later entry is refused too.
TEST(PortListText, StopsAtTheLastWholeEntryThatFitsWithItsTerminator) {
  PortListText list;
  list.Append(L"COM1");
  list.Append(L"COM10");
  EXPECT_EQ(list.Text(), L"COM1,COM10,");

  PortListText full;
  const std::wstring entry(50, L'P');  // 51 characters with its ','
  for (int i = 0; i < 5; ++i) full.Append(entry);
  EXPECT_EQ(full.Text().size(), 255u);
  full.Append(std::wstring(4, L'Q'));  // 255 + 5 = 260 leaves no room for the terminator
  full.Append(L"QQQ");                // would fit, but the list ended at the entry before
  EXPECT_EQ(full.Text().size(), 255u);

  PortListText exact;
  for (int i = 0; i < 5; ++i) exact.Append(entry);
  exact.Append(L"QQQ");  // 259 characters and the terminator
  EXPECT_EQ(exact.Text().size(), 259u);
  EXPECT_EQ(exact.Text().back(), L',');
}
