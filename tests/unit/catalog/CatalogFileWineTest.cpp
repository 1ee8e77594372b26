// The catalogue read from real drivers.ini files through the profile API.
#include <gtest/gtest.h>
#include <windows.h>

#include "TestEnvironment.h"
#include "catalog/LoadPrinterCatalog.h"

namespace {

// Makes a scratch folder the current directory for each test so the loader reads drivers.ini from
// it, and restores the saved directory in TearDown.
class CatalogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The previous directory is kept in saved_, up to MAX_PATH characters; this call's result is
    // not checked.
    GetCurrentDirectoryW(MAX_PATH, saved_);
    dir_ = testenv::MakeScratchDir(L"catalog");
    ASSERT_FALSE(dir_.empty());
    ASSERT_TRUE(SetCurrentDirectoryW(dir_.c_str()));
  }
  void TearDown() override { SetCurrentDirectoryW(saved_); }

  void WriteIni(const std::string& text) {
    ASSERT_TRUE(testenv::WriteFileBytes(dir_ + L"\\drivers.ini", text));
  }

  std::wstring dir_;
  wchar_t saved_[MAX_PATH] = {};
};

}  // namespace

TEST_F(CatalogFile, ReadsCaseInsensitiveNamesTrimmedAndWholeValues) {
  const std::string longPrinters(300, 'P');
  // The file mixes letter case in section and key names, spaces around '=' and values, a quoted
  // value, a repeated key, a key line without '=', and non-ASCII bytes in a description.
  WriteIni(
      "[special]\r\nTYPE = Receipt , Label\r\nversion=1.2\r\n"
      "[RECEIPT]\r\ndesc=Receipt,\xE7\xA5\xA8\xE6\x8D\xAE\r\nprinters=T58,T80\r\n"
      "[t58]\r\nDataFile=  T58.GPD  \r\nCUT=1\r\nDriverFile=\"Tirnaui.dll\"\r\ndatafile=second.GPD\r\n"
      "MonitorFile\r\nMonitorFile=late.dll\r\n"
      "[T80]\r\nDesc=Tessaly T80\r\nPageWidth=576\r\n"
      "[Label]\r\nDesc=Label\r\nPrinters=" + longPrinters + "\r\n");
  PrintObjectArray groups;
  // No Mode key is present, so the loader reports a catalogue that is not enhanced.
  EXPECT_FALSE(LoadPrinterCatalog(InstallSourceFolder(), groups));
  ASSERT_EQ(groups.size(), 2u);
  // The profile API trims around each value, not around each list piece.
  EXPECT_EQ(groups[0]->Key, L"Receipt ");
  EXPECT_EQ(groups[1]->Key, L" Label");
  const PrinterModel* t58 = AsPrinterModel(ModelAt(groups[0].get(), 0));
  ASSERT_NE(t58, nullptr);
  // The first DataFile wins over the later lowercase datafile, and the spaces around the value are
  // gone.
  EXPECT_EQ(t58->DataFile, L"T58.GPD");
  // The surrounding double quotes are stripped.
  EXPECT_EQ(t58->DriverFile, L"Tirnaui.dll");
  EXPECT_TRUE(t58->Cut);
  // A key line without '=' hides a later line of that name, as the value function reads it.
  wchar_t monitor[16] = L"default";
  // The value is read straight through the profile API so that the loader's empty MonitorFile can
  // be compared with what Windows itself returns.
  GetPrivateProfileStringW(L"t58", L"MonitorFile", L"", monitor, 16, (dir_ + L"\\drivers.ini").c_str());
  EXPECT_EQ(std::wstring(monitor), L"");
  EXPECT_EQ(t58->MonitorFile, L"");
  EXPECT_EQ(ModelAt(groups[0].get(), 1)->Name, L"Tessaly T80");
  // The 300-character Printers value becomes one model name of the same length, so the loader is
  // not bound to a fixed-size buffer.
  EXPECT_EQ(groups[1]->Models->Name, std::wstring(300, L'P'));
}

TEST_F(CatalogFile, MissingFileGivesAnEmptyCatalogue) {
  PrintObjectArray groups;
  EXPECT_FALSE(LoadPrinterCatalog(InstallSourceFolder(), groups));
  EXPECT_TRUE(groups.empty());
}

TEST_F(CatalogFile, BinaryOrTruncatedFilesDoNotBreakStartUp) {
  std::string binary;
  // 4096 bytes from a repeating pattern; it begins with a zero byte and includes bytes that are
  // not text.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 131) & 0xFF);
  const std::string cases[] = {
      binary,
      "[SPECIAL]\r\nType=Receipt\r\n[Receipt]\r\nDesc=R\r\nPrinters=A,B",  // cut mid-line, no newline
      "[SPECIAL",
      "[SPECIAL]\r\nType=Empty\r\n[Empty]\r\n",
  };
  for (const std::string& text : cases) {
    WriteIni(text);
    PrintObjectArray groups;
    LoadPrinterCatalog(InstallSourceFolder(), groups);
    // Loading must not crash, and every group it produces must carry a model list.
    for (const auto& g : groups) EXPECT_NE(g->Models, nullptr);
  }
}

TEST_F(CatalogFile, DirectoryTooLongForThePathGivesAnEmptyCatalogue) {
  // A folder whose path leaves no room for "\drivers.ini" within 260 characters,
  // holding a valid catalogue that must not be read.
  std::wstring deep = dir_;
  while (deep.size() < 250) deep += L"\\" + std::wstring(std::min<size_t>(40, 250 - deep.size()), L'd');
  deep.resize(250);
  // After the resize a trailing backslash would leave the last folder nameless, so it is replaced
  // by a letter.
  if (deep.back() == L'\\') deep.back() = L'e';
  const std::wstring wide = L"\\\\?\\" + deep;
  // Creates each parent folder through the "\\?\" prefix, which lifts the length limit; a failure
  // for a folder that already exists is ignored.
  for (size_t at = dir_.size() + 1; at != std::wstring::npos; at = deep.find(L'\\', at + 1)) {
    CreateDirectoryW((L"\\\\?\\" + deep.substr(0, at)).c_str(), nullptr);
  }
  ASSERT_TRUE(CreateDirectoryW(wide.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(testenv::WriteFileBytes(wide + L"\\drivers.ini",
                                      "[SPECIAL]\r\nType=G\r\n[G]\r\nDesc=G\r\nPrinters=A\r\n"));
  // The folder itself still fits the limit, so it can be made current even though its catalogue
  // path cannot be formed.
  ASSERT_TRUE(SetCurrentDirectoryW(deep.c_str()));
  // CatalogPath returns empty instead of a cut path, so the valid file written above is never
  // opened.
  EXPECT_EQ(CatalogPath(), L"");
  PrintObjectArray groups;
  LoadPrinterCatalog(InstallSourceFolder(), groups);
  EXPECT_TRUE(groups.empty());
}
