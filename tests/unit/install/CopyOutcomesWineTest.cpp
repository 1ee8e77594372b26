// How the two staging operations treat locked targets and odd lists.
#include <gtest/gtest.h>

#include "InstallFixture.h"
#include "common/win32/Handles.h"
#include "install/FileStaging.h"

using namespace installtest;

namespace {

// Keeps a file open without sharing, as a loaded monitor would be.
class HeldFile {
 public:
  // Share mode 0 with CREATE_ALWAYS: the file exists, and any other open of it fails with a
  // sharing violation.
  explicit HeldFile(const std::wstring& path)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)) {}

  // False when CreateFileW failed; the test needs the file to be actually held.
  bool Held() const { return static_cast<bool>(handle_); }

 private:
  win32::UniqueFile handle_;
};

}  // namespace

TEST(CopyOutcomes, DriverStagingSkipsATargetThatDeniesAccess) {
  const std::wstring package = MakePackage(L"denied", {L"dn.GPD", L"dn.ini", L"dn2.ini"}, {L"dndrv.dll"});
  // A folder in the file's place denies the copy access. (A read-only file
  // would too on Windows, but Wine run as root writes it anyway.)
  const std::wstring target = DriverDirectory() + L"\\dn.ini";
  // A directory at the target name, so copying onto it fails with ERROR_ACCESS_DENIED, which the
  // two asserts below confirm first.
  ASSERT_TRUE(CreateDirectoryW(target.c_str(), nullptr));
  InstallCase selection(package, nullptr, L"", L"");
  ASSERT_FALSE(CopyFileW((package + L"\\config\\dn.ini").c_str(), target.c_str(), FALSE));
  ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

  // Staging still succeeds: the denied name is passed over and the names after it are copied.
  EXPECT_TRUE(StageDriverFiles(L"dn.GPD,dn.ini,dn2.ini", L"dndrv.dll", selection.request.Source, selection.request.Target));
  EXPECT_EQ(FileText(DriverDirectory() + L"\\dn2.ini"), "dn2.ini");
  EXPECT_EQ(FileText(DriverDirectory() + L"\\dndrv.dll"), "dndrv.dll");
}

TEST(CopyOutcomes, DriverStagingCopiesEachNameOnceAcrossDoubledAndTrailingCommas) {
  const std::wstring package = MakePackage(L"commas", {L"dc.GPD", L"dc1.ini"}, {L"dcdrv.dll"});
  InstallCase selection(package, nullptr, L"", L"");
  // Leading, doubled and trailing commas give empty names; the universal files STDNAMES.GPD,
  // unidrv.hlp and UNIRES.DLL are staged too.
  EXPECT_TRUE(StageDriverFiles(L",dc1.ini,,dc.GPD,", L"dcdrv.dll,,", selection.request.Source, selection.request.Target));
  for (const wchar_t* name : {L"dc.GPD", L"dc1.ini", L"dcdrv.dll", L"STDNAMES.GPD", L"unidrv.hlp", L"UNIRES.DLL"}) {
    EXPECT_TRUE(FileExists(DriverDirectory() + L"\\" + name)) << name;
  }
}

TEST(CopyOutcomes, MonitorStagingWritesTheSystemDirectoryOfA64BitInstaller) {
  const std::wstring package = MakePackage(L"monitor", {}, {L"mon1.dll", L"mon2.dll"});
  InstallCase selection(package, nullptr, L"", L"");
  // An empty list stages nothing and still succeeds.
  EXPECT_TRUE(StageMonitorFiles(L"", selection.request.Source, selection.request.Target));
  ASSERT_TRUE(StageMonitorFiles(L"mon1.dll,mon2.dll", selection.request.Source, selection.request.Target));
  EXPECT_EQ(FileText(SystemDir() + L"\\mon1.dll"), "mon1.dll");
  EXPECT_EQ(FileText(SystemDir() + L"\\mon2.dll"), "mon2.dll");
}

TEST(CopyOutcomes, MonitorStagingStopsWithSuccessAtALockedTarget) {
  const std::wstring package = MakePackage(L"held", {}, {L"held1.dll", L"held2.dll"});
  InstallCase selection(package, nullptr, L"", L"");
  HeldFile held(SystemDir() + L"\\held1.dll");
  ASSERT_TRUE(held.Held());

  // The locked first name makes staging stop but answer true, with the sharing violation left as
  // the last error, so held2.dll is never copied.
  EXPECT_TRUE(StageMonitorFiles(L"held1.dll,held2.dll", selection.request.Source, selection.request.Target));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(FileExists(SystemDir() + L"\\held2.dll"));
}

TEST(CopyOutcomes, MonitorStagingFailures) {
  const std::wstring package = MakePackage(L"monfail", {}, {L"mf1.dll"});
  InstallCase selection(package, nullptr, L"", L"");
  struct Case { const wchar_t* list; DWORD error; };
  for (const Case& c : {Case{L"mfmissing.dll", ERROR_FILE_NOT_FOUND}, Case{L"mf1.dll,..\\mf2.dll", ERROR_INVALID_NAME},
                        Case{L"C:mf3.dll", ERROR_INVALID_NAME}}) {
    EXPECT_FALSE(StageMonitorFiles(c.list, selection.request.Source, selection.request.Target)) << c.list;
    EXPECT_EQ(GetLastError(), c.error) << c.list;
  }
  // The unsafe list was refused before its first, harmless name was copied.
  EXPECT_FALSE(FileExists(SystemDir() + L"\\mf1.dll"));

  // A trailing comma ends with the folder itself, whose copy decides.
  const bool result = StageMonitorFiles(L"mf1.dll,", selection.request.Source, selection.request.Target);
  // Read at once, before FileExists can change the last error.
  const DWORD error = GetLastError();
  EXPECT_TRUE(FileExists(SystemDir() + L"\\mf1.dll"));
  // The result must be true exactly when the last error is ERROR_ACCESS_DENIED or
  // ERROR_SHARING_VIOLATION; any other error must make it false.
  EXPECT_EQ(result, error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) << error;
  // The error is recorded, since the test accepts more than one.
  RecordProperty("trailing_comma_error", static_cast<int>(error));
}
