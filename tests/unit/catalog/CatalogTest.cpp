/*
 * Checks the catalogue builder against a MemoryIni filled by chained Set calls, and the text
 * helpers around it: splitting lists, reading integers as the profile API does, reading a whole
 * value through a reader that truncates, finding keys in a section block, and choosing the folder
 * that holds drivers.ini. The SPECIAL section's Type list names the groups, and each group's
 * Printers list names its models. Results are walked with GroupAt, ModelAt and FindModelByName,
 * which take a position or an exact name.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/PrinterCatalog.h"
#include "catalog/SourceFolder.h"
#include "catalog/SplitString.h"
#include "MemoryIni.h"

namespace {

// Follows the group's singly linked list from Models through Next, collecting names in list order.
std::vector<std::wstring> Names(const PrintObject* group) {
  std::vector<std::wstring> names;
  for (const ModelEntry* m = group->Models; m; m = m->Next) names.push_back(m->Name);
  return names;
}

}  // namespace

// No piece is dropped: n separators give n+1 pieces, empty ones included, and an empty text gives
// one empty piece.
TEST(SplitString, KeepsEveryPiece) {
  struct Case { std::wstring text; wchar_t sep; std::vector<std::wstring> pieces; };
  const Case cases[] = {
      {L"", L',', {L""}},
      {L"abc", L',', {L"abc"}},
      {L"a;b;", L';', {L"a", L"b", L""}},
      {L",,", L',', {L"", L"", L""}},
      {L"USB001,T80;USB002,T58;", L';', {L"USB001,T80", L"USB002,T58", L""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitString(c.text, c.sep), c.pieces) << std::string(c.text.begin(), c.text.end());
}

TEST(ProfileInt, ReadsLikeTheRuntime) {
  struct Case { std::wstring text; int value; };
  // Leading spaces and a sign are accepted, reading stops at the first non-digit, text without
  // digits gives 0, and values out of range stop at the int limits.
  const Case cases[] = {{L"", 0}, {L"2", 2}, {L"  -7x", -7}, {L"+576", 576}, {L"abc", 0},
                        {L"99999999999", 2147483647}, {L"-99999999999", -2147483647 - 1}};
  for (const Case& c : cases) EXPECT_EQ(ParseProfileInt(c.text), c.value);
}

TEST(Catalog, BuildsGroupsAndModelsInFileOrder) {
  MemoryIni ini;
  // The Type list holds an empty item, a group without Printers and a group without Desc; only
  // Receipt and Label survive, so a group needs both keys. Section names match in any letter case,
  // as "receipt" and "Receipt" both feed one group.
  ini.Set(L"SPECIAL", L"Type", L"Receipt,,Label,NoPrinters,NoDesc")
      .Set(L"receipt", L"desc", L"Receipt,票据").Set(L"Receipt", L"Printers", L"R58,R80,")
      .Set(L"R58", L"DataFile", L"R58.GPD,STDNAMES.GPD").Set(L"R58", L"DriverFile", L"UNIDRV.DLL")
      .Set(L"R58", L"Cut", L"2").Set(L"R58", L"PageWidth", L"576")
      .Set(L"R80", L"Desc", L"Thermal 80").Set(L"R80", L"Cut", L"yes").Set(L"R80", L"Label", L"1")
      .Set(L"Label", L"Desc", L"Label,标签").Set(L"Label", L"Printers", L"Missing")
      .Set(L"NoPrinters", L"Desc", L"x")
      .Set(L"NoDesc", L"Printers", L"R58");
  PrintObjectArray groups;
  EXPECT_FALSE(BuildPrinterCatalog(ini, groups));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->Key, L"Receipt");
  EXPECT_EQ(groups[0]->Desc, L"Receipt,票据");
  // The trailing comma in Printers gives a third model with an empty name, and R80 appears under
  // the name from its Desc.
  EXPECT_EQ(Names(groups[0].get()), (std::vector<std::wstring>{L"R58", L"Thermal 80", L""}));

  const PrinterModel* r58 = AsPrinterModel(ModelAt(groups[0].get(), 0));
  ASSERT_NE(r58, nullptr);
  EXPECT_EQ(r58->DataFile, L"R58.GPD,STDNAMES.GPD");
  EXPECT_EQ(r58->DriverFile, L"UNIDRV.DLL");
  EXPECT_EQ(r58->MonitorFile, L"");
  // Cut "2" counts as set while "yes" below does not, so Cut is read as a number and any non-zero
  // value is true.
  EXPECT_TRUE(r58->Cut);
  EXPECT_FALSE(r58->Label);
  EXPECT_EQ(r58->PageWidth, 576);
  const PrinterModel* r80 = AsPrinterModel(FindModelByName(groups[0].get(), L"Thermal 80"));
  ASSERT_NE(r80, nullptr);
  EXPECT_FALSE(r80->Cut);
  EXPECT_TRUE(r80->Label);
  // The section name no longer names the model once Desc replaced it.
  EXPECT_EQ(FindModelByName(groups[0].get(), L"R80"), nullptr);
  // Name lookup is exact, letter case included.
  EXPECT_EQ(FindModelByName(groups[0].get(), L"thermal 80"), nullptr);

  // A model section that does not exist still gives a record named after it.
  const PrinterModel* missing = AsPrinterModel(ModelAt(groups[1].get(), 0));
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->Name, L"Missing");
  EXPECT_EQ(missing->DataFile, L"");
  // Positions past the end give null, and FindModelByName accepts the null group that GroupAt
  // returns for a missing position.
  EXPECT_EQ(ModelAt(groups[1].get(), 1), nullptr);
  EXPECT_EQ(GroupAt(groups, 2), nullptr);
  EXPECT_EQ(FindModelByName(GroupAt(groups, 2), L"R58"), nullptr);
}

TEST(Catalog, EnhancedModeOnlyForTheExactWord) {
  // Of the four spellings only "Enhance" makes the build return true; the others, including an
  // empty one, give plain models.
  for (const std::wstring mode : {L"Enhance", L"enhance", L"ENHANCE", L""}) {
    MemoryIni ini;
    ini.Set(L"SPECIAL", L"Mode", mode).Set(L"SPECIAL", L"Type", L"G")
        .Set(L"G", L"Desc", L"G,组").Set(L"G", L"Printers", L"A")
        .Set(L"A", L"Name", L"Alpha").Set(L"A", L"Path", L"x\\y").Set(L"A", L"Monitor", L"mon");
    PrintObjectArray groups;
    const bool enhanced = BuildPrinterCatalog(ini, groups);
    ASSERT_EQ(groups.size(), 1u);
    const ModelEntry* entry = ModelAt(groups[0].get(), 0);
    EXPECT_EQ(enhanced, mode == L"Enhance");
    EXPECT_EQ(entry->Enhanced, enhanced);
    if (enhanced) {
      // An enhanced entry takes its name from the Name key and carries Path and Monitor; a plain
      // entry keeps the section name.
      EXPECT_EQ(entry->Name, L"Alpha");
      EXPECT_EQ(static_cast<const EnhancedModel*>(entry)->Path, L"x\\y");
      EXPECT_EQ(static_cast<const EnhancedModel*>(entry)->Monitor, L"mon");
      // AsPrinterModel gives null for an enhanced entry, so only the Enhanced flag makes the
      // static_cast above valid.
      EXPECT_EQ(AsPrinterModel(entry), nullptr);
    } else {
      EXPECT_EQ(entry->Name, L"A");
    }
  }
}

TEST(Catalog, EmptyOrHostileFilesGiveTheFallbacks) {
  PrintObjectArray groups;
  // An empty INI gives no groups and a catalogue that is not enhanced.
  EXPECT_FALSE(BuildPrinterCatalog(MemoryIni(), groups));
  EXPECT_TRUE(groups.empty());

  // A Type list of 300 names that have no sections gives no group.
  std::wstring types;
  // 300 names, each followed by a comma, so the list also ends in an empty item.
  for (int i = 0; i < 300; ++i) types += L"T" + std::to_wstring(i) + L",";
  MemoryIni many;
  many.Set(L"SPECIAL", L"Type", types);
  BuildPrinterCatalog(many, groups);
  EXPECT_TRUE(groups.empty());

}

TEST(Catalog, LongValuesAreKeptWhole) {
  // 100 models make a Printers value of about 900 characters; every one is a
  // model, and a name or file list beyond 259 characters stays whole too.
  std::wstring printers;
  // Builds "Tessaly R1,Tessaly R2,...,Tessaly R100"; position 99 is the hundredth model and
  // position 100 the long-named one.
  for (int i = 1; i <= 100; ++i) printers += (i > 1 ? L"," : L"") + std::wstring(L"Tessaly R") + std::to_wstring(i);
  const std::wstring longName(400, L'M');
  const std::wstring longList = std::wstring(300, L'd') + L".GPD";
  MemoryIni ini;
  ini.Set(L"SPECIAL", L"Type", L"G").Set(L"G", L"Desc", L"d").Set(L"G", L"Printers", printers + L"," + longName)
      .Set(longName, L"DataFile", longList).Set(longName, L"DriverFile", longList);
  PrintObjectArray groups;
  BuildPrinterCatalog(ini, groups);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(ModelAt(groups[0].get(), 99)->Name, L"Tessaly R100");
  const PrinterModel* last = AsPrinterModel(ModelAt(groups[0].get(), 100));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Name, longName);
  EXPECT_EQ(last->DataFile, longList);
  EXPECT_EQ(last->DriverFile, longList);
  // The long-named model is the last, so the list holds exactly 101 entries.
  EXPECT_EQ(last->Next, nullptr);
}

TEST(ProfileText, IsReadAgainWithMoreRoomUntilItNoLongerFillsIt) {
  // A reader that cuts as GetPrivateProfileStringW does, around the room's
  // edges and far beyond the first room.
  for (const std::size_t length : {0, 1, 257, 258, 259, 260, 261, 519, 520, 5000}) {
    const std::wstring value(length, L'v');
    std::size_t reads = 0;
    // The fake reader copies at most size-1 characters, terminates the buffer and returns the
    // count, cutting a long value as the profile API does.
    const std::wstring read = ReadWholeProfileText([&](wchar_t* buffer, std::size_t size) {
      ++reads;
      const std::size_t n = std::min(value.size(), size - 1);
      value.copy(buffer, n);
      buffer[n] = L'\0';
      return n;
    });
    // Every value must come back whole whatever its length, so ReadWholeProfileText has to read
    // again with more room while a result fills the buffer.
    EXPECT_EQ(read, value) << length;
    if (length < 258) {
      EXPECT_EQ(reads, 1u) << "a value with room to spare is read once";
    }
  }
}

TEST(ProfileText, SectionKeysAreFoundAsTheValueFunctionFindsThem) {
  using namespace std::string_literals;
  // A section block of "key=value" strings separated by nulls, as the profile API returns them;
  // the s suffix keeps the embedded nulls in the string.
  const ProfileSection keys(L"DataFile=a.GPD\0CUT=1\0datafile=second\0Lone\0Lone=later\0Quoted=\"x y\"\0Single='z'\0"
                            L"Half=\"w\0Eq=a=b\0Empty=\0"s);
  struct Case { const wchar_t* key; const wchar_t* value; };
  const Case cases[] = {
      {L"DataFile", L"a.GPD"},   // the first of a repeated key
      {L"cut", L"1"},            // any letter case
      {L"Lone", L"default"},     // a line without '=' has no value, and decides
      {L"Quoted", L"x y"},
      {L"Single", L"z"},
      {L"Half", L"\"w"},         // quotes only in pairs
      {L"Eq", L"a=b"},
      {L"Empty", L""},
      {L"Missing", L"default"},
  };
  for (const Case& c : cases) EXPECT_EQ(keys.Value(c.key, L"default"), c.value) << testing::PrintToString(std::wstring(c.key));
  // A default-constructed section finds no key and returns the default.
  EXPECT_EQ(ProfileSection().Value(L"DataFile", L""), L"");
}

TEST(SourceFolder, TheCurrentFolderCountsOnlyWithACatalogue) {
  const std::wstring here = LR"(C:\Users\op)", program = LR"(\\server\share\tessaly)";
  // only(existing) builds an existence check that answers true for that one path and false for any
  // other.
  const auto only = [](std::wstring existing) {
    return [existing](const std::wstring& path) { return path == existing; };
  };
  // The current folder wins when its drivers.ini exists; otherwise the program folder is taken
  // when it has one.
  EXPECT_EQ(ChooseSourceFolder({here, program}, only(here + L"\\drivers.ini")), here);
  EXPECT_EQ(ChooseSourceFolder({here, program}, only(program + L"\\drivers.ini")), program);
  // Neither has one: the current folder, whose catalogue is simply empty.
  EXPECT_EQ(ChooseSourceFolder({here, program}, only(L"")), here);
  // A folder that cannot be read, or whose catalogue path does not fit.
  EXPECT_EQ(ChooseSourceFolder({L"", program}, only(program + L"\\drivers.ini")), program);
  const std::wstring deep(250, L'd');
  // The existence check says yes to everything, yet the 250-character folder is passed over
  // because CatalogPathIn cannot fit "\drivers.ini" after it.
  EXPECT_EQ(ChooseSourceFolder({deep, program}, [](const std::wstring&) { return true; }), program);
  EXPECT_EQ(CatalogPathIn(deep), L"");
  EXPECT_EQ(CatalogPathIn(L""), L"");
  EXPECT_EQ(FolderOf(program + L"\\Setup.exe"), program);
  // FolderOf keeps the text before the last backslash, and a name without one gives an empty
  // folder.
  EXPECT_EQ(FolderOf(L"Setup.exe"), L"");
}
