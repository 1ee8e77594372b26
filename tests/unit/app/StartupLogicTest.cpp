/*
 * Checks four pure start-up decisions on literal inputs: mapping an architecture number to a code,
 * choosing the string language from the user language, walking a string-table block by index, and
 * offering a print queue name that is not yet taken. None of them touches Windows state.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Architecture.h"
#include "app/LanguageChoice.h"
#include "app/Selection.h"
#include "app/StringBlock.h"

// Only three numbers map to codes, 0 to 0, 9 to 1 and 6 to 2; every other number, including the
// two marked ones, gives -1.
TEST(Startup, ArchitectureCodes) {
  EXPECT_EQ(ArchitectureCode(0), 0);
  EXPECT_EQ(ArchitectureCode(9), 1);
  EXPECT_EQ(ArchitectureCode(6), 2);
  EXPECT_EQ(ArchitectureCode(12), -1);  // ARM64
  EXPECT_EQ(ArchitectureCode(5), -1);   // ARM
}

TEST(Startup, ChineseOnlyForChineseUserLanguages) {
  for (unsigned id : {3076u, 1028u, 2052u, 4100u}) EXPECT_TRUE(IsChineseUserLanguage(static_cast<uint16_t>(id))) << id;
  for (unsigned id : {1033u, 2057u, 1031u, 1041u, 0u}) EXPECT_FALSE(IsChineseUserLanguage(static_cast<uint16_t>(id))) << id;
  // Only 1 gives 2052; 0 gives 1033.
  EXPECT_EQ(StringLanguageFor(1), 2052);
  EXPECT_EQ(StringLanguageFor(0), 1033);
}

TEST(Startup, StringBlockWalk) {
  // Entries 0 "A", 1 empty, 2 "BC", then a length that runs past the block.
  const std::vector<uint16_t> block = {1, 'A', 0, 2, 'B', 'C', 9, 'x'};
  std::u16string out = u"keep";
  EXPECT_TRUE(FindStringInBlock(block.data(), block.size(), 0, out));
  EXPECT_EQ(out, u"A");
  EXPECT_TRUE(FindStringInBlock(block.data(), block.size(), 2, out));
  EXPECT_EQ(out, u"BC");
  out = u"keep";
  // A zero-length entry counts as not found, and every failed lookup leaves out unchanged.
  EXPECT_FALSE(FindStringInBlock(block.data(), block.size(), 1, out));
  EXPECT_FALSE(FindStringInBlock(block.data(), block.size(), 3, out));
  // Index 3 is the entry that overruns the block; index 15 lies past the block altogether.
  EXPECT_FALSE(FindStringInBlock(block.data(), block.size(), 15, out));
  EXPECT_EQ(out, u"keep");
}

TEST(Selection, OfferedQueueNameIsTheModelsOrTheFirstFreeNumberedOne) {
  std::set<std::wstring> printers;
  // The predicate reads printers by reference, so the reassignment below changes what it reports.
  const auto taken = [&](const std::wstring& name) { return printers.count(name) > 0; };
  EXPECT_EQ(OfferedQueueName(L"Tessaly T80", taken), L"Tessaly T80");
  printers = {L"Tessaly T80", L"Tessaly T80 (2)", L"Tessaly T58"};
  // "(2)" is already taken, so the first free number is 3; for T58 only the plain name is taken,
  // so 2 is offered.
  EXPECT_EQ(OfferedQueueName(L"Tessaly T80", taken), L"Tessaly T80 (3)");
  EXPECT_EQ(OfferedQueueName(L"Tessaly T58", taken), L"Tessaly T58 (2)");
  EXPECT_EQ(OfferedQueueName(L"", taken), L"");
  // Every number taken: the plain name, which the installation then refuses.
  EXPECT_EQ(OfferedQueueName(L"Busy", [](const std::wstring&) { return true; }), L"Busy");
}
