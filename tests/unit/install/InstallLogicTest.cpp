// Decisions of the installation engine: names per architecture, file lists of
// the driver registration, what gets copied where, and the result report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/DriverFileLists.h"
#include "install/InstallNames.h"
#include "install/InstallResult.h"
#include "install/StagingPlan.h"

using namespace std::string_literals;

// Architectures 0, 1 and 2 name x86, amd64 and ia64; any other value, negative or too large, falls
// back to the x86 names.
TEST(InstallNames, FolderAndEnvironmentFollowTheArchitecture) {
  struct Case { int architecture; const wchar_t* folder; const wchar_t* environment; };
  for (const Case& c : {Case{0, L"x86", L"Windows NT x86"}, Case{1, L"amd64", L"Windows x64"},
                        Case{2, L"ia64", L"Windows ia64"}, Case{-1, L"x86", L"Windows NT x86"},
                        Case{5, L"x86", L"Windows NT x86"}}) {
    EXPECT_EQ(ArchFolder(c.architecture), c.folder) << c.architecture;
    EXPECT_EQ(SpoolerEnvironment(c.architecture), c.environment) << c.architecture;
  }
}

TEST(InstallNames, TheSpoolerSideFollowsWindowsNotTheInstaller) {
  // (process, system): a 32-bit installer on 64-bit Windows installs the
  // 64-bit driver, and only it must get past file-system redirection.
  struct Case { int process; int system; const wchar_t* environment; const wchar_t* folder; bool lift; };
  // Lifting is expected only where the process is 0 and the system is 1 or 2. An unknown system
  // value counts as x86, and the environment and folder always follow the system.
  for (const Case& c : {Case{0, 0, L"Windows NT x86", L"x86", false}, Case{0, 1, L"Windows x64", L"amd64", true},
                        Case{1, 1, L"Windows x64", L"amd64", false}, Case{0, 2, L"Windows ia64", L"ia64", true},
                        Case{2, 2, L"Windows ia64", L"ia64", false}, Case{0, -1, L"Windows NT x86", L"x86", false},
                        Case{-1, -1, L"Windows NT x86", L"x86", false}}) {
    const InstallTarget target = InstallTargetFor(c.process, c.system);
    const std::string pair = std::to_string(c.process) + "," + std::to_string(c.system);
    EXPECT_EQ(target.Environment, c.environment) << pair;
    EXPECT_EQ(target.ArchFolder, c.folder) << pair;
    EXPECT_EQ(target.LiftFsRedirection, c.lift) << pair;
  }
}

TEST(DriverFileLists, GpdChoiceAndDependentFiles) {
  struct Case { std::wstring dataFile, driverFile, gpd, dependent; };
  // The s suffix keeps the embedded NULs; without it the expected string would end after its first
  // name. Dependent files list UNIRES.DLL, then the data files that are not the chosen GPD, then
  // the driver files: "a.GPD,a.ini" with "d.dll" gives GPD a.GPD and UNIRES.DLL, a.ini, d.dll.
  const Case cases[] = {
      {L"a.GPD,a.ini", L"d.dll", L"a.GPD", L"UNIRES.DLL\0a.ini\0d.dll\0"s},
      // The last GPD name wins; the earlier one is dropped altogether.
      {L"x.gpd,y.gpd", L"d.dll", L"y.gpd", L"UNIRES.DLL\0d.dll\0"s},
      // The test is case-sensitive: "Gpd" is an ordinary data file.
      {L"x.Gpd", L"d.dll", L"", L"UNIRES.DLL\0x.Gpd\0d.dll\0"s},
      // "gpd" anywhere in the name counts.
      {L"gpdnotes.txt,m.ini,real.GPD", L"d.dll", L"real.GPD", L"UNIRES.DLL\0m.ini\0d.dll\0"s},
      // Empty names between, before and after commas are skipped.
      {L",a.GPD,,b.ini,", L"d.dll,,e.dll,", L"a.GPD", L"UNIRES.DLL\0b.ini\0d.dll\0e.dll\0"s},
      {L"a.ini", L"d.dll,Tirnaui.dll", L"", L"UNIRES.DLL\0a.ini\0d.dll\0Tirnaui.dll\0"s},
  };
  for (const Case& c : cases) {
    const DriverFileChoice choice = ChooseDriverFiles(c.dataFile, c.driverFile);
    EXPECT_EQ(choice.GpdFile, c.gpd) << c.dataFile;
    EXPECT_EQ(choice.DependentFiles, c.dependent) << c.dataFile;
    // c_str() ends the multi-string with its second NUL.
    EXPECT_EQ(choice.DependentFiles.c_str()[choice.DependentFiles.size()], L'\0');
  }
}

TEST(DriverFileLists, DataFileListJoinsTheCacheWithinItsBuffer) {
  struct Case { std::wstring dataFile, cache; std::optional<std::wstring> list; };
  const std::wstring half(129, L'a');
  // An empty cache adds no comma, while an empty data file still leaves a leading one. The joined
  // list may reach 259 characters, so it fits 260 slots with its NUL.
  const Case cases[] = {
      {L"a.GPD", L"", L"a.GPD"},
      {L"a.GPD,a.ini", L"c.bin", L"a.GPD,a.ini,c.bin"},
      {L"", L"c.bin", L",c.bin"},
      {half, half, half + L"," + half},             // 259 characters
      {half, half + L"b", std::nullopt},            // 260: refused, not cut
      {std::wstring(259, L'a'), L"", std::wstring(259, L'a')},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildDataFileList(c.dataFile, c.cache), c.list) << c.dataFile.size();
}

TEST(DriverFileLists, DriverPathsLieInTheVersionFolder) {
  // Every path is the folder, then "\3\", then a fixed or given file name.
  const std::optional<DriverPaths> paths = BuildDriverPaths(L"C:\\drivers\\x64", L"a.GPD");
  ASSERT_TRUE(paths);
  EXPECT_EQ(paths->DriverPath, L"C:\\drivers\\x64\\3\\UNIDRV.DLL");
  EXPECT_EQ(paths->DataFile, L"C:\\drivers\\x64\\3\\a.GPD");
  EXPECT_EQ(paths->ConfigFile, L"C:\\drivers\\x64\\3\\UNIDRVUI.DLL");
  EXPECT_EQ(paths->HelpFile, L"C:\\drivers\\x64\\3\\UNIDRV.HLP");
  // Without a GPD name the data file is the folder with its backslash.
  EXPECT_EQ(BuildDriverPaths(L"C:\\d", L"")->DataFile, L"C:\\d\\3\\");

  // "\3\UNIDRVUI.DLL" is the longest fixed suffix: 15 characters.
  EXPECT_TRUE(BuildDriverPaths(std::wstring(244, L'd'), L"a.GPD"));
  // 245 plus the 15-character suffix makes 260, one past the 259 that 244 reaches.
  EXPECT_FALSE(BuildDriverPaths(std::wstring(245, L'd'), L"a.GPD"));
  // The data file path counts too: "C:\d" (4) plus "\3\" (3) plus 253 makes 260.
  EXPECT_FALSE(BuildDriverPaths(L"C:\\d", std::wstring(253, L'g')));
}

TEST(StagingPlan, OnlyBareFileNamesAreAccepted) {
  // Empty names pass, as do names with leading, trailing or inner dots or spaces; driver planning
  // skips empty names on its own.
  for (const wchar_t* name : {L"a.GPD", L"UNIDRV.DLL", L"..a", L"a..", L"a b.dll", L""}) {
    EXPECT_TRUE(IsBareFileName(name)) << name;
  }
  // The dot folders are rejected, as is any name with a slash, backslash or colon, which covers
  // relative climbs, subfolders, drive-relative and UNC paths and alternate streams.
  for (const wchar_t* name : {L".", L"..", L"..\\a.dll", L"sub\\a.dll", L"sub/a.dll", L"C:a.dll", L"\\\\host\\s\\a",
                              L"a.dll:stream"}) {
    EXPECT_FALSE(IsBareFileName(name)) << name;
  }
}

TEST(StagingPlan, DriverCopiesInOrderWithEmptyNamesSkipped) {
  // Config names come from S\config and binaries from S\amd64. STDNAMES.GPD goes first into D\3;
  // then come the model's data files, STDNAMES.GPD again and unidrv.hlp into D, the model's driver
  // files, and last the three universal binaries. Empty entries make no copy, and these six fixed
  // copies are why empty lists still give six.
  const StagingPlan plan = PlanDriverCopies(L"S", L"D", L"amd64", L"a.GPD,,a.ini,", L",m.dll,,n.dll");
  ASSERT_EQ(plan.Fault, StagingFault::None);
  const std::vector<std::pair<std::wstring, std::wstring>> expected = {
      {L"S\\config\\STDNAMES.GPD", L"D\\3\\STDNAMES.GPD"},
      {L"S\\config\\a.GPD", L"D\\a.GPD"},
      {L"S\\config\\a.ini", L"D\\a.ini"},
      {L"S\\config\\STDNAMES.GPD", L"D\\STDNAMES.GPD"},
      {L"S\\config\\unidrv.hlp", L"D\\unidrv.hlp"},
      {L"S\\amd64\\m.dll", L"D\\m.dll"},
      {L"S\\amd64\\n.dll", L"D\\n.dll"},
      {L"S\\amd64\\UNIDRV.DLL", L"D\\UNIDRV.DLL"},
      {L"S\\amd64\\UNIDRVUI.DLL", L"D\\UNIDRVUI.DLL"},
      {L"S\\amd64\\UNIRES.DLL", L"D\\UNIRES.DLL"},
  };
  ASSERT_EQ(plan.Copies.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(plan.Copies[i].From, expected[i].first) << i;
    EXPECT_EQ(plan.Copies[i].To, expected[i].second) << i;
  }
  // Only the universal-driver files may come from elsewhere than the package,
  // even when the model lists one of their names as its own.
  const StagingPlan own = PlanDriverCopies(L"S", L"D", L"amd64", L"STDNAMES.GPD", L"UNIRES.DLL");
  // Duplicate targets are not merged: D\STDNAMES.GPD and D\UNIRES.DLL each appear once as the
  // model's copy and once as the universal one.
  std::vector<std::pair<std::wstring, bool>> marks;
  for (const FileCopy& copy : own.Copies) marks.emplace_back(copy.To, copy.Universal);
  EXPECT_EQ(marks, (std::vector<std::pair<std::wstring, bool>>{
                       {L"D\\3\\STDNAMES.GPD", true}, {L"D\\STDNAMES.GPD", false}, {L"D\\STDNAMES.GPD", true},
                       {L"D\\unidrv.hlp", true}, {L"D\\UNIRES.DLL", false}, {L"D\\UNIDRV.DLL", true},
                       {L"D\\UNIDRVUI.DLL", true}, {L"D\\UNIRES.DLL", true}}));
  // Empty lists still stage the shared files.
  EXPECT_EQ(PlanDriverCopies(L"S", L"D", L"x86", L"", L"").Copies.size(), 6u);
}

TEST(StagingPlan, AnyUnsafeOrOverlongNameRefusesTheWholePlan) {
  struct Case { std::wstring dataFiles, driverFiles; StagingFault fault; };
  // One bad name anywhere faults the plan and leaves it with no copies at all, not just the safe
  // part.
  const Case cases[] = {
      {L"a.GPD,..\\..\\evil.dll", L"m.dll", StagingFault::UnsafeName},
      {L"a.GPD", L"m.dll,..", StagingFault::UnsafeName},
      {L"a.GPD", L"C:\\Windows\\m.dll", StagingFault::UnsafeName},
      {L"a.GPD", L"sub/m.dll", StagingFault::UnsafeName},
      {L"a.GPD," + std::wstring(250, L'n'), L"m.dll", StagingFault::PathTooLong},
      {L"a.GPD", L"m.dll," + std::wstring(250, L'n'), StagingFault::PathTooLong},
  };
  for (const Case& c : cases) {
    // The source path is the longer one here: "C:\src\config\" is 14 characters, so with 250 more
    // the path is 264, and "C:\src\amd64\" gives 263.
    const StagingPlan plan = PlanDriverCopies(L"C:\\src", L"C:\\drv", L"amd64", c.dataFiles, c.driverFiles);
    EXPECT_EQ(plan.Fault, c.fault) << c.dataFiles << L" / " << c.driverFiles;
    EXPECT_TRUE(plan.Copies.empty());
  }
  // A folder so long that even STDNAMES.GPD does not fit.
  EXPECT_EQ(PlanDriverCopies(std::wstring(245, L's'), L"D", L"x86", L"", L"").Fault, StagingFault::PathTooLong);
}

TEST(StagingPlan, MonitorCopiesKeepEmptyNames) {
  // Monitor names come from the architecture folder and go straight into Y, with no universal
  // files added.
  const StagingPlan two = PlanMonitorCopies(L"S", L"Y", L"amd64", L"m1.dll,m2.dll");
  ASSERT_EQ(two.Copies.size(), 2u);
  EXPECT_EQ(two.Copies[1].From, L"S\\amd64\\m2.dll");
  EXPECT_EQ(two.Copies[1].To, L"Y\\m2.dll");

  // A trailing comma names the folder itself, which the copy then meets.
  const StagingPlan trailing = PlanMonitorCopies(L"S", L"Y", L"x86", L"m1.dll,");
  // Unlike driver planning, the empty name after the comma becomes a copy of its own and is not
  // refused as unsafe.
  ASSERT_EQ(trailing.Copies.size(), 2u);
  EXPECT_EQ(trailing.Copies[1].From, L"S\\x86\\");
  EXPECT_EQ(trailing.Copies[1].To, L"Y\\");

  EXPECT_EQ(PlanMonitorCopies(L"S", L"Y", L"x86", L"m1.dll,..\\m2.dll").Fault, StagingFault::UnsafeName);
}

TEST(InstallResult, FailureReportNeverReadsAsSuccess) {
  struct Case { InstallStep step; std::uint32_t error; std::intptr_t wParam; InstallStep lParam; };
  // Error carries the code, or -1 when the code is 0, so a report never shows 0. The step is kept,
  // except that NameTaken with code 0 reports Completed.
  const Case cases[] = {
      {InstallStepNameTaken, 5, 5, InstallStepNameTaken},
      {InstallStepNameTaken, 0, -1, InstallStepCompleted},
      {InstallStepMonitorFiles, 0, -1, InstallStepMonitorFiles},
      {InstallStepDriverFiles, 2, 2, InstallStepDriverFiles},
      {InstallStepDriver, 0, -1, InstallStepDriver},
      {InstallStepQueue, 1796, 1796, InstallStepQueue},
  };
  for (const Case& c : cases) {
    const InstallReport report = FailureReport(c.step, c.error);
    EXPECT_EQ(report.Error, c.wParam) << c.step << " " << c.error;
    EXPECT_EQ(report.Step, c.lParam) << c.step << " " << c.error;
  }
  // A code with the top bit set still gives a nonzero Error.
  EXPECT_NE(FailureReport(InstallStepQueue, 0x80070005u).Error, 0);
}

TEST(InstallResult, LogLinesNameTheStepAndCarryTheCode) {
  // Code 0 is shown as -1 here as well, matching FailureReport.
  EXPECT_EQ(StepFailedMessage(InstallStepQueue, 1796, L"The specified port is unknown."),
            L"Step 5 (queue) failed: error 1796: The specified port is unknown.");
  EXPECT_EQ(StepFailedMessage(InstallStepDriver, 0, L"no system error code"),
            L"Step 4 (driver) failed: error -1: no system error code");
  EXPECT_EQ(StepMessage(InstallStepDriverFiles, L"done"), L"Step 3 (driver files) done");
  // The loop counts on the steps being consecutive values from NameTaken to Completed.
  for (int step = InstallStepNameTaken; step <= InstallStepCompleted; ++step)
    EXPECT_STRNE(InstallStepName(static_cast<InstallStep>(step)), L"unknown") << step;
}
