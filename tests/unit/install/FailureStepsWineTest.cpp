// Where an installation stops, what it reports and what it leaves behind.
// Every case uses names of its own, so the cases share one prefix.
#include <gtest/gtest.h>

#include "InstallFixture.h"
#include "TestEnvironment.h"

using namespace installtest;

namespace {

// One failing installation: the model's files and port, the step and code it must stop with, and
// which files must or must not be in the driver directory afterwards.
struct FailureCase {
  const wchar_t* hint;
  const wchar_t* dataFile;
  const wchar_t* dataFileCache;
  const wchar_t* driverFile;
  const wchar_t* port;
  std::vector<std::wstring> configFiles;  // present in the package's config\ folder
  LPARAM step;
  WPARAM error;
  std::vector<std::wstring> staged;    // in the driver directory afterwards
  std::vector<std::wstring> unstaged;  // not there
  bool driverRegistered;
};

// Joins the hint and a suffix, as in "missing model" and "missing queue".
std::wstring Named(const wchar_t* hint, const wchar_t* suffix) { return std::wstring(hint) + suffix; }

// The last log line is the failed step with its code and the system's text.
void ExpectFailureLogged(const std::vector<std::wstring>& log, LPARAM step, WPARAM error) {
  ASSERT_FALSE(log.empty());
  // -1 is printed as "-1", not as the WPARAM's unsigned value.
  const std::wstring code = error == static_cast<WPARAM>(-1) ? L"-1" : std::to_wstring(error);
  const std::wstring start = L"Step " + std::to_wstring(step) + L" (";
  const std::wstring& line = log.back();
  // rfind from position 0 only matches at the start, so this checks that the line begins with
  // "Step N (".
  EXPECT_EQ(line.rfind(start, 0), 0u) << line;
  const std::size_t failed = line.find(L") failed: error " + code + L": ");
  ASSERT_NE(failed, std::wstring::npos) << line;
  // Followed by a text, not an empty one.
  EXPECT_GT(line.size(), failed + 18 + code.size()) << line;
  // Only the last line may report a failure.
  for (std::size_t i = 0; i + 1 < log.size(); ++i) {
    EXPECT_EQ(log[i].find(L" failed: "), std::wstring::npos) << log[i];
  }
}

}  // namespace

TEST(FailureSteps, EachStepStopsTheInstallationAndReportsItsCode) {
  // Long enough that staging refuses it with ERROR_FILENAME_EXCED_RANGE in the overlong case.
  const std::wstring longCache(250, L'c');
  // missing: miss1.ini is copied, missing.GPD fails and the names after it are never tried;
  // unsafe, unsafedrv and overlong are refused before any copy; nodriver stages its data file but
  // fails to register; noport stops at step 5.
  const FailureCase cases[] = {
      {L"missing", L"miss1.ini,missing.GPD,miss3.ini", L"", L"missdrv.dll", L"COM1:", {L"miss1.ini", L"miss3.ini"},
       3, ERROR_FILE_NOT_FOUND, {L"miss1.ini"}, {L"miss3.ini", L"missdrv.dll"}, false},
      {L"unsafe", L"unsafe.GPD,..\\unsafe-escape.ini", L"", L"unsafedrv.dll", L"COM1:", {L"unsafe.GPD"},
       3, ERROR_INVALID_NAME, {}, {L"unsafe.GPD", L"..\\unsafe-escape.ini", L"unsafedrv.dll"}, false},
      {L"unsafedrv", L"unsafedrv.GPD", L"", L"..", L"COM1:", {L"unsafedrv.GPD"},
       3, ERROR_INVALID_NAME, {}, {L"unsafedrv.GPD"}, false},
      {L"overlong", L"overlong.GPD,", longCache.c_str(), L"overlongdrv.dll", L"COM1:", {L"overlong.GPD"},
       3, ERROR_FILENAME_EXCED_RANGE, {}, {L"overlong.GPD"}, false},
      // No spooler call failed, so no error code: -1.
      {L"nodriver", L"nodriver.GPD", L"", L"", L"COM1:", {L"nodriver.GPD"},
       4, static_cast<WPARAM>(-1), {L"nodriver.GPD"}, {}, false},
      // No port (several or silent USB printers): refused before anything is
      // copied or registered.
      {L"noport", L"noport.GPD", L"", L"noportdrv.dll", L"", {L"noport.GPD"},
       5, ERROR_UNKNOWN_PORT, {}, {L"noport.GPD", L"noportdrv.dll"}, false},
  };
  const std::wstring drivers = DriverDirectory();
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hint);
    // Each package gets the case's driver DLL, named hint plus drv.dll, whether or not the model
    // lists it.
    const std::wstring package = MakePackage(c.hint, c.configFiles, {std::wstring(c.hint) + L"drv.dll"});
    const auto model = MakeModel(Named(c.hint, L" model"), c.dataFile, c.dataFileCache, c.driverFile, L"");
    InstallCase selection(package, model.get(), c.port, Named(c.hint, L" queue"));
    RecordingHost host;
    // Set beforehand so the test sees that a failed run puts it back to 0.
    host.ResultFlag = 1;

    const std::vector<ResultMessage> results = host.Run(selection.request);

    ASSERT_EQ(results.size(), 1u);
    // lParam is the step number and wParam the error code.
    EXPECT_EQ(results[0].lParam, c.step);
    EXPECT_EQ(results[0].wParam, c.error);
    EXPECT_EQ(host.ResultFlag, 0);
    ExpectFailureLogged(host.log, c.step, c.error);
    for (const std::wstring& name : c.staged) EXPECT_TRUE(FileExists(drivers + L"\\" + name)) << name;
    for (const std::wstring& name : c.unstaged) EXPECT_FALSE(FileExists(drivers + L"\\" + name)) << name;
    // What an earlier step registered stays; nothing later happens.
    EXPECT_EQ(ReadDriver(Named(c.hint, L" model")).exists, c.driverRegistered);
    // No case gets as far as the queue or the default printer.
    EXPECT_FALSE(ReadQueue(Named(c.hint, L" queue")).exists);
    EXPECT_NE(DefaultPrinter(), Named(c.hint, L" queue"));
  }
}

TEST(FailureSteps, AnExistingPrinterNameStopsBeforeAnythingIsInstalled) {
  const std::wstring package = MakePackage(L"taken", {L"taken.GPD", L"second.GPD"}, {L"takendrv.dll", L"seconddrv.dll"});
  const auto first = MakeModel(L"taken model", L"taken.GPD", L"", L"takendrv.dll", L"");
  {
    // The first run, in its own scope, installs "taken queue" on COM2: and must succeed.
    InstallCase selection(package, first.get(), L"COM2:", L"taken queue");
    RecordingHost host;
    ASSERT_EQ(host.Run(selection.request).size(), 1u);
    ASSERT_EQ(host.ResultFlag, 1);
  }
  const auto second = MakeModel(L"second model", L"second.GPD", L"", L"seconddrv.dll", L"");
  // The second model asks for the same queue name on another port.
  InstallCase selection(package, second.get(), L"COM3:", L"taken queue");
  // On a fresh worker thread, and on this thread with an error code left over.
  RecordingHost threaded, direct;
  std::vector<ResultMessage> results = threaded.Run(selection.request);
  SetLastError(ERROR_ALREADY_EXISTS);
  InstallWorker(selection.request, direct, 0);
  const std::vector<ResultMessage> directResults = direct.Collect();
  results.insert(results.end(), directResults.begin(), directResults.end());

  ASSERT_EQ(results.size(), 2u);
  std::string reports;
  // Either report is accepted, so the reports are recorded instead of asserting one of them.
  for (const ResultMessage& result : results) {
    // Step 0 with the system's error code, or -1 with step 6 when none was set.
    if (result.lParam == 0) {
      // A real error code at step 0: neither 0 nor -1.
      EXPECT_NE(result.wParam, 0u);
      EXPECT_NE(result.wParam, static_cast<WPARAM>(-1));
    } else {
      EXPECT_EQ(result.lParam, 6);
      EXPECT_EQ(result.wParam, static_cast<WPARAM>(-1));
    }
    reports += std::to_string(static_cast<long long>(result.wParam)) + "/" + std::to_string(result.lParam) + " ";
  }
  RecordProperty("name_taken_reports", reports);
  EXPECT_EQ(threaded.ResultFlag, 0);
  EXPECT_EQ(direct.ResultFlag, 0);
  EXPECT_FALSE(FileExists(DriverDirectory() + L"\\second.GPD"));
  EXPECT_FALSE(ReadDriver(L"second model").exists);
  // The existing queue is untouched: it is still on COM2:, and the second driver is neither copied
  // nor registered.
  EXPECT_EQ(ReadQueue(L"taken queue").port, L"COM2:");
}

TEST(FailureSteps, AnEnhancedEntryIsRefusedBeforeAnythingIsInstalled) {
  const std::wstring package = MakePackage(L"enhanced", {}, {});
  EnhancedModel entry;
  CopyCut(entry.Name, L"enhanced model");
  CopyCut(entry.Path, L"enhanced.GPD");
  InstallCase selection(package, &entry, L"COM1:", L"enhanced queue");
  RecordingHost host;
  const std::vector<ResultMessage> results = host.Run(selection.request);

  // The refusal comes at step 3, the driver-files step, before any registration.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].lParam, 3);
  EXPECT_EQ(results[0].wParam, static_cast<WPARAM>(ERROR_UNKNOWN_PRINTER_DRIVER));
  EXPECT_EQ(host.ResultFlag, 0);
  EXPECT_FALSE(ReadDriver(L"enhanced model").exists);
  EXPECT_FALSE(ReadQueue(L"enhanced queue").exists);
}

TEST(FailureSteps, AnEnvironmentTheSpoolerDoesNotKnowStopsAtStepThree) {
  const std::wstring package = MakePackage(L"noenv", {L"noenv.GPD"}, {L"noenvdrv.dll"});
  const auto model = MakeModel(L"noenv model", L"noenv.GPD", L"", L"noenvdrv.dll", L"");
  InstallCase selection(package, model.get(), L"COM1:", L"noenv queue");
  // An environment name the spooler has no entry for; the code it fails with is taken as it comes
  // and only checked to be nonzero.
  selection.request.Target.Environment = L"Windows Nowhere";
  RecordingHost host;
  const std::vector<ResultMessage> results = host.Run(selection.request);

  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].lParam, 3);
  EXPECT_NE(results[0].wParam, 0u);
  ExpectFailureLogged(host.log, 3, results[0].wParam);
  // The failure comes before any file is copied.
  EXPECT_FALSE(FileExists(DriverDirectory() + L"\\noenv.GPD"));
  EXPECT_FALSE(ReadDriver(L"noenv model").exists);
}

TEST(FailureSteps, AVersionFolderThatCannotBeMadeStopsAtStepThree) {
  const std::wstring package = MakePackage(L"nover", {L"nover.GPD"}, {L"noverdrv.dll"});
  const auto model = MakeModel(L"nover model", L"nover.GPD", L"", L"noverdrv.dll", L"");
  InstallCase selection(package, model.get(), L"COM1:", L"nover queue");
  // A file where the folder belongs.
  const std::wstring version = DriverDirectory() + L"\\3", away = version + L"-nover";
  // The real folder is moved aside and a plain file takes its name, so the folder cannot be made.
  ASSERT_TRUE(MoveFileW(version.c_str(), away.c_str()));
  ASSERT_TRUE(testenv::WriteFileBytes(version, "not a folder"));
  RecordingHost host;
  const std::vector<ResultMessage> results = host.Run(selection.request);
  // Restored before any assertion, so a failing check cannot leave the driver directory broken for
  // later tests.
  DeleteFileW(version.c_str());
  ASSERT_TRUE(MoveFileW(away.c_str(), version.c_str()));

  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].lParam, 3);
  EXPECT_NE(results[0].wParam, 0u);
  ExpectFailureLogged(host.log, 3, results[0].wParam);
  EXPECT_FALSE(ReadDriver(L"nover model").exists);
  EXPECT_FALSE(ReadQueue(L"nover queue").exists);
}
