// String lookups against the built language library and the program's own table.
#include <gtest/gtest.h>
#include <windows.h>

#include "TestEnvironment.h"
#include "app/InstallerContext.h"
#include "app/LanguageString.h"

namespace {

// Every number the installer asks the library for.
std::vector<unsigned> AskedNumbers() {
  std::vector<unsigned> ids;
  // 101..178 minus the three skipped numbers: 75 numbers.
  for (unsigned id = 101; id <= 178; ++id) {
    if (id != 132 && id != 133 && id != 135) ids.push_back(id);
  }
  return ids;
}

class LanguageLibrary : public ::testing::Test {
 protected:
  // Loaded once for the suite from the test program's own folder. A failed load makes every test
  // fail at SetUp.
  static void SetUpTestSuite() { library_ = LoadLibraryW((testenv::ProgramDir() + L"\\Ozmira.dll").c_str()); }
  void SetUp() override {
    ASSERT_NE(library_, nullptr);
    // LanguageModule and StringLanguage are globals shared by all tests, so each test sets them
    // and TearDown clears the module.
    LanguageModule = library_;
  }
  void TearDown() override { LanguageModule = nullptr; }
  static HMODULE library_;
};
HMODULE LanguageLibrary::library_ = nullptr;

}  // namespace

TEST_F(LanguageLibrary, HoldsEveryNumberInBothLanguages) {
  for (WORD lang : {WORD(2052), WORD(1033)}) {
    StringLanguage = lang;
    for (unsigned id : AskedNumbers()) {
      std::wstring text;
      EXPECT_TRUE(LoadLanguageString(text, id)) << "string " << id << " in " << lang;
      EXPECT_FALSE(text.empty());
    }
  }
}

TEST_F(LanguageLibrary, LanguagesDifferAndBlockEdgesAreRead) {
  std::wstring english, chinese;
  // 112 and 127 are the first and last entries of one block.
  for (unsigned id : {112u, 127u}) {
    StringLanguage = 1033;
    ASSERT_TRUE(LoadLanguageString(english, id));
    StringLanguage = 2052;
    ASSERT_TRUE(LoadLanguageString(chinese, id));
    EXPECT_NE(english, chinese) << id;
  }
}

TEST_F(LanguageLibrary, MissingStringsLeaveTheTextUnchanged) {
  StringLanguage = 1033;
  // 132 is one of the numbers AskedNumbers skips; the others lie outside 101..178.
  for (unsigned id : {100u, 132u, 191u, 4000u, 0u}) {
    std::wstring text = L"previous";
    EXPECT_FALSE(LoadLanguageString(text, id)) << id;
    EXPECT_EQ(text, L"previous");
  }
  // A language the library does not carry.
  StringLanguage = 1031;
  std::wstring text = L"previous";
  EXPECT_FALSE(LoadLanguageString(text, 105));
  EXPECT_EQ(text, L"previous");
}

TEST(OwnStrings, WithoutTheLibraryOnlyTheAboutItemIsFound) {
  // Without the library, lookups fall back to the program's own table, which here resolves 101 in
  // Chinese but not 105.
  LanguageModule = nullptr;
  StringLanguage = 2052;
  std::wstring text;
  EXPECT_TRUE(LoadLanguageString(text, 101));
  EXPECT_EQ(text, L"关于 Tessaly(&A)...");
  text = L"previous";
  EXPECT_FALSE(LoadLanguageString(text, 105));
  EXPECT_EQ(text, L"previous");
}
