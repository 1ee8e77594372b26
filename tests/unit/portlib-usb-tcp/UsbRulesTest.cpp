/*
 * Checks the USB rules that need no device, each driven by a table of inputs and expected results.
 * Port names are parsed into a filter and a number, and device paths into an instance segment,
 * which is matched against registry key names. A device path is also turned into an open path, and
 * a status reply byte into a status. The last test fills and drains the fixed receive buffer and
 * checks what it keeps when a chunk overflows.
 */
#include "UsbRules.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ReceiveBuffer.h"
#include "quirnel.h"

namespace {

// The prefix is never checked: the filter always starts at index 3, so "xUSBvid" gives "Bvid".
// After the first colon, leading digits give the number ("12abc" gives 12, "3:4" gives 3). A zero,
// an empty or a non-numeric field gives 1.
TEST(UsbPortNameTest, FilterRunsFromFourthCharacterToColonAndNumberDefaultsToOne) {
  struct Case {
    const wchar_t* name;
    const wchar_t* filter;
    std::int32_t port;
  } cases[] = {
      {L"USBvid_0483&pid_5720:2", L"vid_0483&pid_5720", 2},
      {L"USBvid_0483&pid_5720", L"vid_0483&pid_5720", 1},
      {L"USBvid_0483&pid_5720:0", L"vid_0483&pid_5720", 1},
      {L"USBvid_0483&pid_5720:", L"vid_0483&pid_5720", 1},
      {L"USBvid_0483&pid_5720:x", L"vid_0483&pid_5720", 1},
      {L"USBvid_0fe6&pid_811e:12abc", L"vid_0fe6&pid_811e", 12},
      {L"USBa:3:4", L"a", 3},
      // Beyond 32 bits the number stops at the ends, as the Windows runtime reads it.
      {L"USBa:4294967297", L"a", INT32_MAX},
      {L"USBa:-99999999999", L"a", INT32_MIN},
      {L"USB", L"", 1},
      {L"xUSBvid", L"Bvid", 1},
  };
  for (const Case& c : cases) {
    const UsbPortName parsed = ParseUsbPortName(c.name);
    EXPECT_EQ(parsed.Filter, c.filter) << c.name;
    EXPECT_EQ(parsed.PortNumber, c.port) << c.name;
  }
}

// The segment runs from the '#' after the pid field to the next '#' or the end. It is empty when
// that field is empty, when there is none after the pid, or when the path has no pid field, as
// with the hid path.
TEST(UsbDevicePathTest, InstanceSegmentFollowsThePidField) {
  struct Case {
    const wchar_t* path;
    const wchar_t* segment;
  } cases[] = {
      {L"\\\\?\\usb#vid_0483&pid_5720#tsy0001#{a5dcbf10-6530-11d2-901f-00c04fb951ed}", L"tsy0001"},
      {L"\\\\?\\USB#VID_0483&PID_5720#6&2A3B&0&1#{a5dcbf10}", L"6&2A3B&0&1"},
      {L"\\\\?\\usb#vid_0483&pid_5720#serial", L"serial"},
      {L"\\\\?\\usb#vid_0483&pid_5720##{guid}", L""},
      {L"\\\\?\\usb#vid_0483&pid_5720", L""},
      {L"\\\\?\\hid#vid_0483#serial#{guid}", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(InstanceSegment(c.path), c.segment) << c.path;
}

TEST(UsbDevicePathTest, SegmentMatchesKeyNamesInAnyCaseAndEmptyMatchesNothing) {
  const std::wstring key = L"##?#USBPRINT#Printer#TSY0001#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
  // The key spells the instance in capitals, yet the lowercase segment still matches.
  EXPECT_TRUE(NameHasSegment(key, L"tsy0001"));
  EXPECT_TRUE(NameHasSegment(key, L"TSY0001"));
  EXPECT_FALSE(NameHasSegment(key, L"tsy0002"));
  // An empty segment from InstanceSegment therefore matches no key instead of every key.
  EXPECT_FALSE(NameHasSegment(key, L""));
}

TEST(UsbDevicePathTest, OpenPathReplacesTheSystemPrefix) {
  EXPECT_EQ(UsbOpenPath(L"\\\\?\\usb#vid_0483&pid_5720#s#{g}"), L"\\\\.\\usb#vid_0483&pid_5720#s#{g}");
  // The first four characters are replaced whatever they are. A name shorter than four leaves only
  // the new prefix.
  EXPECT_EQ(UsbOpenPath(L"ab"), L"\\\\.\\");
}

TEST(UsbStatusTest, OnlyExactly0x18IsReady) {
  EXPECT_EQ(UsbStatusFromReply(std::uint8_t{0x18}), PT_STATUS_READY);
  for (std::uint8_t other : {0x00, 0x08, 0x10, 0x38, 0x58, 0xFF})
    EXPECT_EQ(UsbStatusFromReply(other), PT_STATUS_PAPER) << int(other);
  EXPECT_EQ(UsbStatusFromReply(std::nullopt), PT_STATUS_UNKNOWN);
}

// The receive buffer all USB ports share.
TEST(UsbSharedBufferTest, KeepsWithinItsKilobyte) {
  ReceiveBuffer<1024> shared;
  std::uint8_t chunk[4096];
  // Multiplying by 7 makes bytes at nearby offsets differ, so the checks on contents can tell
  // which part of the chunk was kept.
  for (unsigned i = 0; i < sizeof chunk; ++i) chunk[i] = static_cast<std::uint8_t>(i * 7);
  std::uint8_t out[4096] = {};

  shared.Append(chunk, 1000);
  shared.Append(chunk + 1000, 24);
  // 1000 + 24 = 1024 bytes fill the buffer exactly.
  EXPECT_EQ(shared.Count(), 1024u) << "fills exactly";
  shared.Append(chunk + 2000, 1);
  // A full buffer plus one byte does not grow: the 1024 held bytes are dropped and only the new
  // byte stays.
  ASSERT_EQ(shared.Count(), 1u) << "a chunk that does not fit drops what was held";
  EXPECT_EQ(shared.Take(out, 64), 1u);
  EXPECT_EQ(out[0], chunk[2000]);

  shared.Append(chunk, 4096);
  // From 4096 bytes the first 1024 are kept and the rest is lost.
  ASSERT_EQ(shared.Count(), 1024u) << "a chunk longer than the buffer keeps its head";
  EXPECT_EQ(shared.Take(out, 4096), 1024u);
  EXPECT_EQ(std::memcmp(out, chunk, 1024), 0);

  shared.Append(chunk, 10);
  // Taking 4 of 10 bytes returns 4 and discards the other 6.
  EXPECT_EQ(shared.Take(out, 4), 4u);
  EXPECT_EQ(shared.Count(), 0u) << "a read empties the buffer";
}

}  // namespace
