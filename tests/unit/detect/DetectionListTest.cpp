/*
 * Checks the text format that reports detected USB printers and the logic built on it: reading
 * port numbers, turning a raw reply into text for the "USBnnn,reply;" list, keeping entries whole
 * within the list buffer, the test page, reading a probe result and list back into Detection
 * records, the list of printers offered for a choice, and the retry and newcomer rules after a
 * device change. Every test runs on literal data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "detect/DetectedModel.h"
#include "detect/DetectionList.h"
#include "detect/DeviceChange.h"
#include "detect/MultiPortList.h"

TEST(DetectionList, PortNumbersAreReadEntryByEntry) {
  // Each comma-ended entry is a decimal number; leading zeros drop, a last entry without a comma
  // still counts, and an empty text gives none.
  EXPECT_EQ(UsbPortNumbers(L"1,12,3,"), (std::vector<int>{1, 12, 3}));
  EXPECT_EQ(UsbPortNumbers(L"007,1000,"), (std::vector<int>{7, 1000}));
  EXPECT_EQ(UsbPortNumbers(L""), std::vector<int>{});
  EXPECT_EQ(UsbPortNumbers(L"5"), std::vector<int>{5});
  EXPECT_EQ(UsbPrinterOpenName(2), L"USBvid_0483&pid_5720:2");
}

TEST(DetectionList, RepliesBecomeSafeText) {
  // The reply ends at its first zero byte; the bytes after it are ignored.
  const unsigned char plain[] = "T80\0junk";
  EXPECT_EQ(ReplyText(plain, sizeof plain), "T80");
  const unsigned char separators[] = "A;B,C";
  // ';' and ',' would split the detection list, so each becomes '_'.
  EXPECT_EQ(ReplyText(separators, sizeof separators), "A_B_C");
  // Bytes outside ASCII, a lone lead byte at the end among them.
  const unsigned char wide[] = "T80\xB4\xF2\x81";
  // Each byte above 0x7F, the trailing lead byte included, becomes '?', so a later code-page
  // conversion cannot join it with the ';' that follows.
  EXPECT_EQ(ReplyText(wide, sizeof wide), "T80???");
  // A reply that fills the whole room has no terminator: cut at the room.
  unsigned char full[kReplyBytes + 8];
  std::memset(full, 'x', sizeof full);
  // Exactly kReplyBytes are passed and none is zero, so the text is all of them and nothing
  // beyond.
  EXPECT_EQ(ReplyText(full, kReplyBytes), std::string(kReplyBytes, 'x'));
}

TEST(DetectionList, EntriesAreWholeAndFitTheBuffer) {
  std::string list;
  EXPECT_TRUE(AppendDetectionEntry(list, 1, "T80"));
  EXPECT_TRUE(AppendDetectionEntry(list, 1000, "L58"));
  // Port numbers are padded to three digits and not cut: 1 gives "USB001", 1000 gives "USB1000".
  EXPECT_EQ(list, "USB001,T80;USB1000,L58;");

  // Entries of a 64-byte reply: three more fit, the next is left out whole,
  // and a short one that still fits is taken.
  const std::string longModel(kReplyBytes, 'M');
  int taken = 0;
  while (AppendDetectionEntry(list, 2, longModel)) ++taken;
  EXPECT_EQ(taken, 3);
  const std::string full = list;
  EXPECT_FALSE(AppendDetectionEntry(list, 3, longModel));
  // A rejected entry leaves the list untouched; no part of it is written.
  EXPECT_EQ(list, full);
  const std::size_t room = kDetectionListBytes - 1 - list.size();
  ASSERT_GE(room, 8u);
  // "USB004," and ';' take 8 bytes, so room-8 reply bytes fill the list to exactly
  // kDetectionListBytes-1, leaving one byte for the terminator.
  EXPECT_TRUE(AppendDetectionEntry(list, 4, std::string(room - 8, 'S')));
  EXPECT_EQ(list.size(), kDetectionListBytes - 1);
  EXPECT_EQ(list.back(), ';');
}

TEST(DetectionList, TestPageNamesItsPort) {
  EXPECT_EQ(TestPageText(1), "+++++++++++++\nUSB001 Print Test\n+++++++++++\n\n\n\n\n");
  EXPECT_EQ(TestPageText(1234), "+++++++++++++\nUSB1234 Print Test\n+++++++++++\n\n\n\n\n");
}

TEST(DetectionList, ReadingProbeResults) {
  struct Case {
    int probe;
    std::wstring list;
    int result;
    std::vector<std::wstring> ports, replies;
  };
  // Probe 0 gives -1 and no printers; probe 1 gives 0 and ignores the list; probe 2 gives the
  // number of entries read. Leading underscores are stripped from replies, so "__T80" gives "T80"
  // and "___" an empty reply, while ports keep their digits as written.
  const Case cases[] = {
      {0, L"", -1, {}, {}},
      {1, L"USB001,T80;", 0, {}, {}},  // a silent last printer: the list is ignored
      {2, L"USB001,T80;", 1, {L"USB001"}, {L"T80"}},
      {2, L"USB001,__T80;USB002,L58;", 2, {L"USB001", L"USB002"}, {L"T80", L"L58"}},
      {2, L"USB003,___;", 1, {L"USB003"}, {L""}},
      {2, L"USB1000,EVN58C;USB002,EVN58C;USB003,EVN58C;", 3, {L"USB1000", L"USB002", L"USB003"},
       {L"EVN58C", L"EVN58C", L"EVN58C"}},
  };
  for (const Case& c : cases) {
    const Detection detection = ReadDetection(c.probe, c.list);
    EXPECT_EQ(detection.Result, c.result) << c.probe;
    std::vector<std::wstring> ports, replies;
    for (const DetectedPrinter& p : detection.Printers) {
      ports.push_back(p.Port);
      replies.push_back(p.Reply);
    }
    EXPECT_EQ(ports, c.ports);
    EXPECT_EQ(replies, c.replies);
  }
}

TEST(MultiPortList, ChosenEntryKeepsItsPrintersModel) {
  MultiPortList list;
  list.Append({L"USB001", L"P76X"});
  list.Append({L"USB002", L"T80"});
  // Each entry shows as "port,description;", and Find matches that text exactly, description
  // included.
  EXPECT_EQ(list.Text(), L"USB001,Dot matrix ;USB002,Thermal 80 mm;");
  // Its description would read as a receipt model; the kept reply does not.
  const DetectedPrinter* chosen = list.Find(L"USB001,Dot matrix ");
  ASSERT_NE(chosen, nullptr);
  // The kept reply "P76X" places the printer in group 2, although its description text would be
  // placed elsewhere.
  EXPECT_EQ(DetectedModelPosition(chosen->Reply).Group, 2u);
  EXPECT_NE(DetectedModelPosition(L"Dot matrix ").Group, 2u);
  EXPECT_EQ(list.Find(L"USB009,Thermal 80 mm"), nullptr);

  // A later detection appends; the latest printer behind an entry wins.
  list.Append({L"USB002", L"TM80B"});
  // A repeated entry is appended rather than merged, and Find returns the printer of the latest
  // matching entry.
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_EQ(list.Find(L"USB002,Thermal 80 mm")->Reply, L"TM80B");
}

TEST(DeviceChange, SilentPrinterRetriesAreBoundedAndStopWhenTheWizardCloses) {
  struct Case {
    std::vector<int> results;  // the last one repeats
    int pausesAllowed;         // the pause reports a closing wizard after these
    int calls;
    int detection;
  };
  // Detection is repeated only while it returns 0 and the pause still returns true; it stops at
  // any other result, after 1 + kSilentPrinterRetries calls, or as soon as the pause reports a
  // closing wizard, as in the last case: two pauses, three calls.
  const Case cases[] = {
      {{1}, 99, 1, 1},
      {{0, 0, 1}, 99, 3, 1},
      {{0}, 99, 1 + kSilentPrinterRetries, 0},
      {{-1}, 99, 1, -1},
      {{0, 2}, 99, 2, 2},
      {{0}, 2, 3, 0},
  };
  for (const Case& c : cases) {
    int calls = 0, pauses = 0;
    const Detection outcome = DetectAfterDeviceChange(
        [&] {
          // Each call takes the next result, and the last one repeats once the list runs out.
          const std::size_t at = static_cast<std::size_t>(calls++);
          return Detection{c.results[std::min(at, c.results.size() - 1)], {}};
        },
        [&] { return pauses++ < c.pausesAllowed; });
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(outcome.Result, c.detection);
  }
}

TEST(DeviceChange, OnlyAPrinterThatWasNotThereBeforeCounts) {
  const std::vector<DetectedPrinter> before = {{L"USB001", L"TM80"}};
  const Detection same{1, {{L"USB001", L"TM80"}}};
  const Detection added{2, {{L"USB001", L"TM80"}, {L"USB002", L"T58"}}};
  const Detection swapped{1, {{L"USB001", L"L112"}}};
  const Detection silent{0, {}};
  const Detection none{-1, {}};

  // A printer already present with the same port and reply is not new.
  EXPECT_EQ(NewlyAttachedPrinter(before, same), nullptr);  // a mouse or a stick
  ASSERT_NE(NewlyAttachedPrinter(before, added), nullptr);
  EXPECT_EQ(NewlyAttachedPrinter(before, added)->Port, L"USB002");
  ASSERT_NE(NewlyAttachedPrinter(before, swapped), nullptr);  // another printer on the same port
  // The same port with a different reply counts as a new printer.
  EXPECT_EQ(NewlyAttachedPrinter(before, swapped)->Reply, L"L112");
  EXPECT_EQ(NewlyAttachedPrinter(before, silent), nullptr);
  EXPECT_EQ(NewlyAttachedPrinter(before, none), nullptr);
  // With nothing recorded before, any printer found counts as new.
  EXPECT_NE(NewlyAttachedPrinter({}, same), nullptr);
}
