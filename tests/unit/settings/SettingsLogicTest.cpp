/*
 * Tests the settings logic without any window. Covered are text conversion between dots,
 * millimetres and inches, the 80-dot label minimum, the paper-width rule, integer reads from page
 * config, and the receipt and label load, selection and save steps. MemoryPageConfig keeps values
 * in memory and records each key read, so the tests can check what is read and in what order. The
 * tables are checked case by case, and each failure message names its input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemoryPageConfig.h"
#include "settings/LabelSettings.h"
#include "settings/ReceiptSettings.h"
#include "settings/UnitConversion.h"

namespace {

// One ConvertUnit case: the source and target units, the input text, and the text expected
// afterwards.
struct Conversion {
  int from;
  int to;
  const wchar_t* text;
  const wchar_t* expected;
};

// The dot values fit length × 203 dots per inch, rounded up. 9.8 mm × 203 / 25.4 = 78.3 gives 79;
// 9.9 mm gives 79.1 and so 80; -1.5 mm gives -11.99, which rounds up to -11. Going back to
// millimetres keeps one decimal: 576 × 25.4 / 203 = 72.07 gives "72.1".
TEST(ConvertUnit, ConvertsBetweenDotsMillimetresAndInches) {
  const Conversion cases[] = {
      {kUnitMillimetres, kUnitDots, L"10", L"80"},
      {kUnitMillimetres, kUnitDots, L"9.8", L"79"},
      {kUnitMillimetres, kUnitDots, L"9.9", L"80"},
      {kUnitMillimetres, kUnitDots, L"25.4", L"203"},
      {kUnitMillimetres, kUnitDots, L"30", L"240"},
      {kUnitMillimetres, kUnitDots, L"72", L"576"},
      {kUnitMillimetres, kUnitDots, L"  12.5mm", L"100"},  // leading blanks, trailing text
      {kUnitMillimetres, kUnitDots, L"-1.5", L"-11"},       // rounded up, towards zero
      {kUnitMillimetres, kUnitDots, L"", L"0"},
      {kUnitMillimetres, kUnitDots, L"abc", L"0"},
      {kUnitMillimetres, kUnitDots, L"nan", L"0"},
      {kUnitMillimetres, kUnitDots, L"1e30", L"2147483647"},  // stops at the integer range
      {kUnitMillimetres, kUnitDots, L"-1e30", L"-2147483648"},
      {kUnitMillimetres, kUnitDots, L"1e300", L"0"},  // beyond single precision
      {kUnitInches, kUnitDots, L"1.5", L"305"},
      {kUnitInches, kUnitDots, L"1", L"203"},
      {kUnitDots, kUnitMillimetres, L"80", L"10.0"},
      {kUnitDots, kUnitMillimetres, L"576", L"72.1"},
      {kUnitDots, kUnitMillimetres, L"80.9", L"10.0"},  // fraction of a dot dropped
      {kUnitDots, kUnitMillimetres, L"-80", L"-10.0"},
      {kUnitDots, kUnitInches, L"203", L"1.00"},
      {kUnitDots, kUnitInches, L"x", L"0.00"},
      {kUnitMillimetres, kUnitInches, L"25.4", L"1.00"},  // through dots
      {kUnitInches, kUnitMillimetres, L"1", L"25.4"},
      {kUnitMillimetres, kUnitMillimetres, L" 9.80 ", L" 9.80 "},  // equal units: untouched
      {kUnitDots, kUnitDots, L"abc", L"abc"},
      {kUnitInches, kUnitInches, L"1.5", L"1.5"},
      {3, kUnitDots, L"10", L"10"},  // no such unit
      {kUnitMillimetres, -1, L"10", L"10"},
  };
  // ConvertUnit rewrites text in place.
  for (const Conversion& c : cases) {
    std::wstring text = c.text;
    ConvertUnit(c.from, c.to, text);
    EXPECT_EQ(text, c.expected) << c.from << " -> " << c.to << " of \"" << c.text << "\"";
  }
}

// Width and height texts in millimetres, and whether LabelSizeAccepted should take them.
struct SizeCase {
  const wchar_t* width;
  const wchar_t* height;
  bool accepted;
};

// 9.9 mm reaches 80 dots and passes, while 9.8 mm gives 79 and fails. Empty, non-numeric and
// negative sizes fail too.
TEST(LabelSizeAccepted, NeedsEightyDotsEachWay) {
  const SizeCase cases[] = {
      {L"10", L"30", true},   {L"9.9", L"9.9", true}, {L"9.8", L"30", false},
      {L"30", L"9.8", false}, {L"", L"30", false},    {L"30", L"abc", false},
      {L"-10", L"30", false}, {L"100", L"100", true},
  };
  for (const SizeCase& c : cases)
    EXPECT_EQ(LabelSizeAccepted(kUnitMillimetres, c.width, c.height), c.accepted)
        << c.width << " x " << c.height;
}

// padded and zeros both still read as 30 mm. tiny reads as 5 mm, which is 40 dots (39.96 rounded
// up), and fails on either side.
TEST(LabelSizeAccepted, LongTextsAreJudgedByTheirNumber) {
  // Longer than the 259 characters of a profile buffer.
  const std::wstring padded = std::wstring(300, L' ') + L"30";
  const std::wstring zeros = std::wstring(300, L'0') + L"30";
  const std::wstring tiny = std::wstring(300, L'0') + L"5";
  EXPECT_TRUE(LabelSizeAccepted(kUnitMillimetres, padded, zeros));
  EXPECT_TRUE(LabelSizeAccepted(kUnitMillimetres, L"30" + std::wstring(300, L' '), L"30"));
  EXPECT_FALSE(LabelSizeAccepted(kUnitMillimetres, tiny, L"30"));
  EXPECT_FALSE(LabelSizeAccepted(kUnitMillimetres, L"30", tiny));
}

// A model width above 0 is used as given. With 0 or -1 the name decides: in these cases names
// containing "112" give 864, and the others, the empty name included, give 576.
TEST(PaperWidthFor, ModelWidthElseNameRule) {
  EXPECT_EQ(PaperWidthFor(L"TP-112 Label", 0), L"864");
  EXPECT_EQ(PaperWidthFor(L"X1120", 0), L"864");
  EXPECT_EQ(PaperWidthFor(L"TP-80 Label", 0), L"576");
  EXPECT_EQ(PaperWidthFor(L"", 0), L"576");
  EXPECT_EQ(PaperWidthFor(L"TP-112 Label", 640), L"640");
  EXPECT_EQ(PaperWidthFor(L"TP-58", -1), L"576");
}

// Text after the leading number is dropped ("12.7" gives 12, "+4x" gives 4). Empty or digit-less
// text gives 0, not the default "9"; only the missing key below falls back to its default.
TEST(PageConfigValues, IntegersReadAsTheRuntimeReadsThem) {
  MemoryPageConfig store;
  const std::vector<std::pair<std::wstring, int>> cases = {
      {L"3", 3}, {L" -2", -2}, {L"12.7", 12}, {L"abc", 0}, {L"", 0}, {L"+4x", 4},
      {std::wstring(259, L'0') + L"7", 0},  // cut to 259 characters before reading
  };
  for (const auto& [text, expected] : cases) {
    store.Values[{L"Paper", L"Type"}] = text;
    EXPECT_EQ(ReadPageConfigInt(store, L"Paper", L"Type", L"9"), expected) << text.size();
  }
  EXPECT_EQ(ReadPageConfigInt(store, L"Paper", L"Missing", L"1"), 1);
  // SelectionText turns a list index into text, -1 included.
  EXPECT_EQ(SelectionText(-1), L"-1");
  EXPECT_EQ(SelectionText(3), L"3");
}

// Every key is read even from an empty store, Paper/Height twice, in this fixed order. The
// defaults are 0, except Copy at 1 and Cut, which stays kCutNotStored.
TEST(ReceiptSettings, LoadsInOrderWithDefaults) {
  MemoryPageConfig empty;
  const ReceiptSettings defaults = LoadReceiptSettings(empty);
  EXPECT_EQ(empty.Reads, (std::vector<std::wstring>{L"Paper/Type", L"Paper/Dim", L"Paper/Autohigh",
                                                    L"Paper/Height", L"Peripheral/Beep",
                                                    L"Peripheral/Logo", L"Paper/Copy", L"Paper/Height",
                                                    L"Feed/Before", L"Feed/After", L"Peripheral/Cut"}));
  EXPECT_EQ(defaults.Type + defaults.Dim + defaults.Autohigh + defaults.Height + defaults.Beep +
                defaults.Logo,
            0);
  EXPECT_EQ(defaults.Copy, 1);
  EXPECT_EQ(defaults.HeightText, L"0");
  EXPECT_EQ(defaults.FeedBefore, L"0");
  EXPECT_EQ(defaults.FeedAfter, L"0");
  EXPECT_EQ(defaults.Cut, kCutNotStored);

  // What is stored is shown as stored, so that a visit of the page keeps it.
  MemoryPageConfig stored;
  // Height and the feeds keep their stored text, so "12.5" and "-3" come back unchanged. Cut 0 is
  // a stored choice, unlike kCutNotStored.
  stored.Values[{L"Paper", L"Height"}] = L"12.5";
  stored.Values[{L"Feed", L"Before"}] = L"-3";
  stored.Values[{L"Feed", L"After"}] = L"7";
  stored.Values[{L"Peripheral", L"Cut"}] = L"0";
  const ReceiptSettings loaded = LoadReceiptSettings(stored);
  EXPECT_EQ(loaded.HeightText, L"12.5");
  EXPECT_EQ(loaded.FeedBefore, L"-3");
  EXPECT_EQ(loaded.FeedAfter, L"7");
  EXPECT_EQ(loaded.Cut, 0);
}

TEST(ReceiptSettings, SelectionsFollowStoredValues) {
  ReceiptSettings stored;
  // A default ReceiptSettings selects index 0 in every list.
  ReceiptSelections s = SelectionsFor(stored, false);
  EXPECT_EQ(s.Type, 0);
  EXPECT_EQ(s.Cutter, 0);
  EXPECT_EQ(s.Logo, 0);
  EXPECT_EQ(s.LogoIndex, 0);

  // A stored cutter choice wins over the model's default; one out of range
  // leaves the model to decide.
  stored.Cut = 0;
  EXPECT_EQ(SelectionsFor(stored, true).Cutter, 0);
  stored.Cut = 3;
  EXPECT_EQ(SelectionsFor(stored, false).Cutter, 3);
  stored.Cut = 5;
  // 5 is outside the cutter list, so the model decides, and true gives 1.
  EXPECT_EQ(SelectionsFor(stored, true).Cutter, 1);
  stored.Cut = kCutNotStored;

  // Type 4 matches no list entry and selects -1. Autohigh becomes PrintMode.
  stored.Type = 4;  // no fifth paper type
  stored.Dim = 2;
  stored.Autohigh = 1;
  stored.Beep = -1;
  // Stored Logo is the logo index plus one, with 0 meaning off, so 3 gives logo on at index 2.
  stored.Logo = 3;
  s = SelectionsFor(stored, true);
  EXPECT_EQ(s.Type, -1);
  EXPECT_EQ(s.Dim, 2);
  EXPECT_EQ(s.PrintMode, 1);
  EXPECT_EQ(s.Cutter, 1);
  EXPECT_EQ(s.Beep, -1);
  EXPECT_EQ(s.Logo, 1);
  EXPECT_EQ(s.LogoIndex, 2);

  // Stored logo → (Logo, LogoIndex): 8 is index 7; 9 is on but matches no index; a negative value
  // is off with no index; 1 is index 0.
  const std::vector<std::pair<int, std::pair<int, int>>> logos = {
      {8, {1, 7}}, {9, {1, -1}}, {-3, {0, -1}}, {1, {1, 0}}};
  for (const auto& [logo, expected] : logos) {
    stored.Logo = logo;
    s = SelectionsFor(stored, false);
    EXPECT_EQ(std::make_pair(s.Logo, s.LogoIndex), expected) << logo;
  }
}

// Ten writes come out in a fixed order that differs from the read order. PrintMode goes to
// Autohigh, texts such as "" and "two" are written unchanged, and Logo is written as LogoIndex + 1
// = 4.
TEST(ReceiptSettings, SaveWritesEveryKeyInOrder) {
  ReceiptPageValues page;
  page.Type = 2;
  page.Dim = 1;
  page.PrintMode = 0;
  page.Height = L"12.5";
  page.FeedBefore = L"-3";
  page.FeedAfter = L"";
  page.Cutter = 4;
  page.Beep = -1;
  page.Logo = 1;
  page.LogoIndex = 3;
  page.Copies = L"two";
  const PageConfigWrites expected = {
      {L"Paper", L"Type", L"2"},        {L"Paper", L"Dim", L"1"},
      {L"Paper", L"Autohigh", L"0"},    {L"Paper", L"Height", L"12.5"},
      {L"Feed", L"Before", L"-3"},      {L"Feed", L"After", L""},
      {L"Peripheral", L"Cut", L"4"},    {L"Peripheral", L"Beep", L"-1"},
      {L"Peripheral", L"Logo", L"4"},   {L"Paper", L"Copy", L"two"},
  };
  EXPECT_EQ(ReceiptSettingsWrites(page), expected);

  page.Logo = 0;  // switched off: stored as no logo, whatever index is selected
  // Write 8 is Peripheral/Logo in the order above.
  EXPECT_EQ(ReceiptSettingsWrites(page)[8], (PageConfigValue{L"Peripheral", L"Logo", L"0"}));
}

// The sizes are stored as dots, with Dim fixed at 1: 30 mm gives 240, 10 mm gives 80 and -1.5 mm
// gives -11. PaperWidth, write 4, follows the name ("LP-112" gives 864) unless a positive model
// width (640) is passed.
TEST(LabelSettings, SaveStoresDotsAndPaperWidth) {
  LabelPageValues page;
  page.Type = 2;
  page.Width = L"10";
  page.Height = L"30";
  page.VerticalOffset = L"-1.5";
  const PageConfigWrites expected = {
      {L"Paper", L"Type", L"2"},         {L"Paper", L"Dim", L"1"},
      {L"Paper", L"Height", L"240"},     {L"Paper", L"Width", L"80"},
      {L"Paper", L"PaperWidth", L"864"}, {L"Paper", L"Offset", L"-11"},
  };
  EXPECT_EQ(LabelSettingsWrites(page, L"LP-112", 0), expected);
  EXPECT_EQ(LabelSettingsWrites(page, L"LP-112", 640)[4].Value, L"640");
}

}  // namespace
