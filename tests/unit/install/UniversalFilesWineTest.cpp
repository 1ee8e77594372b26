// A package without the universal-driver files installs with the machine's
// own: from the spooler's version folder, else from the driver store folder
// of ntprint.inf; found nowhere, the staging step fails naming the file. The
// model's own files come from the package only.
#include <gtest/gtest.h>

#include <algorithm>

#include "InstallFixture.h"
#include "TestEnvironment.h"
#include "common/win32/Handles.h"
#include "install/FileStaging.h"

using namespace installtest;

namespace {

// The five universal-driver files the staging must find when the package lacks them. The clearing,
// the marked writes and the expected count of five sources all go by this list and its spelling.
const wchar_t* const kUniversalFiles[] = {L"STDNAMES.GPD", L"unidrv.hlp", L"UNIDRV.DLL", L"UNIDRVUI.DLL",
                                          L"UNIRES.DLL"};

// Each wide character is cast to char one by one, so the text stays unchanged only for characters
// below 128, which every name and mark passed here is.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::wstring Repository() { return SystemDir() + L"\\DriverStore\\FileRepository"; }
std::wstring VersionFolder() { return DriverDirectory() + L"\\3"; }

// Deletes a folder and everything below it, depth first, because RemoveDirectoryW removes only an
// empty folder. Failures are ignored, so a file that cannot be deleted leaves its folders in
// place.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found = {};
  const win32::FileSearch search(FindFirstFileW((folder + L"\\*").c_str(), &found));
  if (search) {
    do {
      const std::wstring name = found.cFileName, path = folder + L"\\" + name;
      if (name == L"." || name == L"..") continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search.get(), &found));
  }
  RemoveDirectoryW(folder.c_str());
}

// No universal-driver file in the spooler's folders and no ntprint.inf store
// folder: what the template prefix holds, and an earlier test left, goes.
void ClearUniversalDriver() {
  // Each name goes from both the version folder and the driver folder root, so no earlier run's
  // copy is searched or mistaken for a new one.
  for (const wchar_t* name : kUniversalFiles) {
    DeleteFileW((VersionFolder() + L"\\" + name).c_str());
    DeleteFileW((DriverDirectory() + L"\\" + name).c_str());
  }
  WIN32_FIND_DATAW found = {};
  const win32::FileSearch search(FindFirstFileW((Repository() + L"\\ntprint.inf_*").c_str(), &found));
  if (!search) return;
  do {
    RemoveTree(Repository() + L"\\" + found.cFileName);
  } while (FindNextFileW(search.get(), &found));
}

// Each file says where it lies: "<mark> <name>".
void WriteMarkedFiles(const std::wstring& folder, const std::wstring& mark, const std::vector<std::wstring>& names) {
  CreateDirectoryW(folder.c_str(), nullptr);
  for (const std::wstring& name : names) {
    // An assertion here leaves only this helper, not the calling test, though the test is still
    // marked failed. For example, mark "spooler" and name "UNIDRV.DLL" give the bytes "spooler
    // UNIDRV.DLL".
    ASSERT_TRUE(testenv::WriteFileBytes(folder + L"\\" + name, Narrow(mark + L" " + name))) << name;
  }
}

std::vector<std::wstring> AllUniversalFiles() { return {std::begin(kUniversalFiles), std::end(kUniversalFiles)}; }

// A store folder of ntprint.inf with its Amd64 files, last written daysAgo.
void MakeStoreFolder(const std::wstring& name, const std::vector<std::wstring>& files, int daysAgo) {
  const std::wstring folder = Repository() + L"\\" + name;
  // CreateDirectoryW makes no missing parents, so the repository is created first; both calls
  // tolerate a folder that already exists.
  CreateDirectoryW(Repository().c_str(), nullptr);
  CreateDirectoryW(folder.c_str(), nullptr);
  // Each file is marked with the store folder's name, so a staged copy shows which folder it came
  // from.
  WriteMarkedFiles(folder + L"\\Amd64", name, files);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER time{{now.dwLowDateTime, now.dwHighDateTime}};
  // FILETIME counts 100-nanosecond units, so one day is 864,000,000,000 units. Casting before
  // multiplying keeps the product in 64 bits: 30 days gives 25,920,000,000,000.
  time.QuadPart -= static_cast<ULONGLONG>(daysAgo) * 24 * 3600 * 10000000;
  const FILETIME written{time.LowPart, time.HighPart};
  // FILE_FLAG_BACKUP_SEMANTICS is needed to open a directory handle; only attribute-writing access
  // is asked for.
  const win32::UniqueFile handle(CreateFileW(folder.c_str(), FILE_WRITE_ATTRIBUTES,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  ASSERT_TRUE(handle);
  // The time is set after the Amd64 subfolder and its files exist, because adding the subfolder
  // changes the store folder's last-write time and would undo an earlier setting.
  ASSERT_TRUE(SetFileTime(handle.get(), nullptr, nullptr, &written));
}

// Reads a staged file from the driver folder root, where its marked contents show its source.
std::string Staged(const std::wstring& name) { return FileText(DriverDirectory() + L"\\" + name); }

}  // namespace

TEST(UniversalFiles, APackageWithoutThemInstallsWithTheDriverStoresNewestFolderFirst) {
  ClearUniversalDriver();
  // The older folder sorts later by name, so only the time puts it behind.
  MakeStoreFolder(L"ntprint.inf_amd64_ffff", AllUniversalFiles(), 30);
  // The newer folder lacks UNIRES.DLL, so that one file must come from the thirty-day-old ffff
  // folder while the other four come from aaaa.
  MakeStoreFolder(L"ntprint.inf_amd64_aaaa", {L"STDNAMES.GPD", L"UNIDRV.HLP", L"UNIDRV.DLL", L"UNIDRVUI.DLL"}, 1);
  const std::wstring package = MakePackage(L"storeonly", {L"Su.GPD"}, {L"Tirnaui.dll"}, false);
  // A stand-in in the package counts as missing.
  ASSERT_TRUE(testenv::WriteFileBytes(package + L"\\config\\STDNAMES.GPD", "*% STAND-IN: not the real table\r\n"));
  const auto model = MakeModel(L"Store Model", L"Su.GPD", L"", L"Tirnaui.dll", L"");
  InstallCase selection(package, model.get(), L"COM1:", L"Store Queue");
  RecordingHost host;

  const std::vector<ResultMessage> results = host.Run(selection.request);

  // There is one result message. wParam 0 carries no error, and lParam 6 is what a run through
  // every step reports; the failing run below reports 3 after its Step 3 failure.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].wParam, 0u);
  EXPECT_EQ(results[0].lParam, 6);
  const DriverState driver = ReadDriver(L"Store Model");
  ASSERT_TRUE(driver.exists);
  EXPECT_EQ(driver.driverPath, L"UNIDRV.DLL");
  EXPECT_EQ(driver.configFile, L"UNIDRVUI.DLL");
  EXPECT_EQ(driver.helpFile, L"UNIDRV.HLP");
  EXPECT_EQ(driver.dependentFiles, (std::vector<std::wstring>{L"UNIRES.DLL", L"Tirnaui.dll"}));
  EXPECT_EQ(Staged(L"UNIDRV.DLL"), "ntprint.inf_amd64_aaaa UNIDRV.DLL");
  EXPECT_EQ(Staged(L"UNIDRVUI.DLL"), "ntprint.inf_amd64_aaaa UNIDRVUI.DLL");
  // The store folder holds UNIDRV.HLP in upper case. The lower-case lookup still finds it because
  // file names compare without case, and the mark keeps the spelling it was written with.
  EXPECT_EQ(Staged(L"unidrv.hlp"), "ntprint.inf_amd64_aaaa UNIDRV.HLP");
  EXPECT_EQ(Staged(L"STDNAMES.GPD"), "ntprint.inf_amd64_aaaa STDNAMES.GPD");
  EXPECT_EQ(Staged(L"UNIRES.DLL"), "ntprint.inf_amd64_ffff UNIRES.DLL");
  EXPECT_EQ(Staged(L"Su.GPD"), "Su.GPD");
  EXPECT_EQ(Staged(L"Tirnaui.dll"), "Tirnaui.dll");
  // The log says where each came from, one line a file.
  const std::wstring store = Repository() + L"\\ntprint.inf_amd64_";
  const std::vector<std::wstring> origins = {
      L"Universal driver file \"STDNAMES.GPD\" from the driver store: " + store + L"aaaa\\Amd64\\STDNAMES.GPD",
      L"Universal driver file \"unidrv.hlp\" from the driver store: " + store + L"aaaa\\Amd64\\unidrv.hlp",
      L"Universal driver file \"UNIDRV.DLL\" from the driver store: " + store + L"aaaa\\Amd64\\UNIDRV.DLL",
      L"Universal driver file \"UNIDRVUI.DLL\" from the driver store: " + store + L"aaaa\\Amd64\\UNIDRVUI.DLL",
      L"Universal driver file \"UNIRES.DLL\" from the driver store: " + store + L"ffff\\Amd64\\UNIRES.DLL",
  };
  // Only the five lines from the first origin line on are compared. The min keeps the range inside
  // the log when fewer lines remain, so the comparison fails rather than reading past the end.
  const auto first = std::find(host.log.begin(), host.log.end(), origins[0]);
  ASSERT_NE(first, host.log.end());
  EXPECT_EQ(std::vector<std::wstring>(first, first + std::min<std::ptrdiff_t>(5, host.log.end() - first)), origins);
}

TEST(UniversalFiles, TheSpoolersVersionFolderComesBeforeTheDriverStore) {
  ClearUniversalDriver();
  // Every universal file is real in both the version folder and a store folder, so only the search
  // order decides the source.
  WriteMarkedFiles(VersionFolder(), L"spooler", AllUniversalFiles());
  MakeStoreFolder(L"ntprint.inf_amd64_aaaa", AllUniversalFiles(), 1);
  const std::wstring package = MakePackage(L"spooler", {L"Sp.GPD"}, {L"spdrv.dll"}, false);
  InstallCase selection(package, nullptr, L"", L"");
  UniversalSourcing sourcing;

  ASSERT_TRUE(StageDriverFiles(L"Sp.GPD", L"spdrv.dll", package, selection.request.Target, &sourcing));

  ASSERT_EQ(sourcing.Sources.size(), 5u);
  // Each of the five sources is reported as coming from the spooler folder with its exact path,
  // and its staged copy carries the spooler mark.
  for (const UniversalFileSource& source : sourcing.Sources) {
    EXPECT_EQ(source.Origin, UniversalOrigin::SpoolerFolder) << source.Name;
    EXPECT_EQ(source.From, VersionFolder() + L"\\" + source.Name);
    EXPECT_EQ(Staged(source.Name), "spooler " + Narrow(source.Name));
  }
}

TEST(UniversalFiles, FoundNowhereTheStepFailsNamingTheFileBeforeCopyingAnything) {
  ClearUniversalDriver();
  // Stand-ins an earlier package left in the spooler's folder are no better.
  for (const wchar_t* name : kUniversalFiles) {
    CreateDirectoryW(VersionFolder().c_str(), nullptr);
    ASSERT_TRUE(testenv::WriteFileBytes(VersionFolder() + L"\\" + name, "STAND-IN for " + Narrow(name)));
  }
  const std::wstring package = MakePackage(L"nowhere", {L"Nw.GPD"}, {L"nwdrv.dll"}, false);
  const auto model = MakeModel(L"Nowhere Model", L"Nw.GPD", L"", L"nwdrv.dll", L"");
  InstallCase selection(package, model.get(), L"COM1:", L"Nowhere Queue");
  UniversalSourcing sourcing;

  // Sourcing runs before any copy. It fails with ERROR_FILE_NOT_FOUND naming STDNAMES.GPD, and the
  // model's Nw.GPD is never staged.
  EXPECT_FALSE(StageDriverFiles(L"Nw.GPD", L"nwdrv.dll", package, selection.request.Target, &sourcing));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(sourcing.Missing, L"STDNAMES.GPD");
  EXPECT_FALSE(FileExists(DriverDirectory() + L"\\Nw.GPD"));

  // The whole install stops at step 3 with ERROR_FILE_NOT_FOUND in wParam, and no driver is
  // registered.
  RecordingHost host;
  const std::vector<ResultMessage> results = host.Run(selection.request);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].wParam, static_cast<WPARAM>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(results[0].lParam, 3);
  EXPECT_FALSE(ReadDriver(L"Nowhere Model").exists);
  // The log names the file, then the failed step with its code.
  const auto missing = std::find(host.log.begin(), host.log.end(), UniversalMissingMessage(L"STDNAMES.GPD"));
  ASSERT_NE(missing, host.log.end());
  ASSERT_NE(missing + 1, host.log.end());
  EXPECT_EQ(missing[1].rfind(L"Step 3 (", 0), 0u) << missing[1];
  EXPECT_NE(missing[1].find(L" failed: error 2: "), std::wstring::npos) << missing[1];
}

TEST(UniversalFiles, TheModelsOwnFilesNeverComeFromTheSystem) {
  ClearUniversalDriver();
  // The system holds the model's own files too, in both places a universal file is searched, so
  // any system sourcing of them would show.
  const std::vector<std::wstring> own = {L"Ow.GPD", L"owdrv.dll"};
  WriteMarkedFiles(VersionFolder(), L"spooler", own);
  std::vector<std::wstring> store = AllUniversalFiles();
  store.insert(store.end(), own.begin(), own.end());
  MakeStoreFolder(L"ntprint.inf_amd64_aaaa", store, 1);
  struct Case { std::vector<std::wstring> config, binaries; const wchar_t* lacking; };
  // There is one case for each own file the package lacks. Each must fail with
  // ERROR_FILE_NOT_FOUND even though the system has that file.
  for (const Case& c : {Case{{L"Ow.GPD"}, {}, L"owdrv.dll"}, Case{{}, {L"owdrv.dll"}, L"Ow.GPD"}}) {
    const std::wstring package = MakePackage(L"own", c.config, c.binaries, false);
    InstallCase selection(package, nullptr, L"", L"");
    // Removes any copy a previous case staged, so the check below sees only what this call does.
    DeleteFileW((DriverDirectory() + L"\\" + c.lacking).c_str());
    UniversalSourcing sourcing;

    EXPECT_FALSE(StageDriverFiles(L"Ow.GPD", L"owdrv.dll", package, selection.request.Target, &sourcing)) << c.lacking;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << c.lacking;
    // Missing stays empty because it names only universal-driver files, not the model's own.
    EXPECT_EQ(sourcing.Missing, L"") << c.lacking;
    EXPECT_FALSE(FileExists(DriverDirectory() + L"\\" + c.lacking)) << c.lacking;
  }
}

TEST(UniversalFiles, ASecondQueueOfTheSameModelTakesThemFromTheSpoolersFolder) {
  ClearUniversalDriver();
  // Before the first install only the store folder holds the universal files; both installs of the
  // same model must run through every step.
  MakeStoreFolder(L"ntprint.inf_amd64_aaaa", AllUniversalFiles(), 1);
  const std::wstring package = MakePackage(L"again", {L"Ag.GPD"}, {L"agdrv.dll"}, false);
  const auto model = MakeModel(L"Again Model", L"Ag.GPD", L"", L"agdrv.dll", L"");
  for (const wchar_t* queue : {L"Again One", L"Again Two"}) {
    InstallCase selection(package, model.get(), L"COM1:", queue);
    RecordingHost host;
    const std::vector<ResultMessage> results = host.Run(selection.request);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].wParam, 0u) << queue;
    EXPECT_EQ(results[0].lParam, 6) << queue;
  }
}
