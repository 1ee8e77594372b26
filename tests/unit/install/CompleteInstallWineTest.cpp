// A complete silent installation from a package of our own, with the real
// one-second pauses, checked through the spooler's own state.
#include <gtest/gtest.h>

#include "InstallFixture.h"

using namespace installtest;
using namespace std::string_literals;

// Runs one full installation and checks each of the seven steps through what the spooler and the
// file system show afterwards.
TEST(CompleteInstallation, SilentRunRegistersDriverQueueAndDefaultPrinter) {
  const std::wstring package =
      MakePackage(L"complete", {L"Fix58.GPD", L"fix.ini", L"cache.bin"}, {L"fixdrv.dll", L"Tirnaui.dll", L"fixmon.dll"});
  const auto model = MakeModel(L"Fixture 58", L"Fix58.GPD,fix.ini", L"cache.bin", L"fixdrv.dll,Tirnaui.dll", L"fixmon.dll");
  InstallCase selection(package, model.get(), L"COM1:", L"Fixture Queue");
  RecordingHost host;
  // Some systems have no version folder 3 yet; the installation makes it.
  const std::wstring version = DriverDirectory() + L"\\3";
  // Moved aside so that the installation has to create the version folder itself.
  if (FileExists(version)) {
    ASSERT_TRUE(MoveFileW(version.c_str(), (version + L"-before").c_str()));
  }

  const ULONGLONG started = GetTickCount64();
  // kInstallStepPause gives the real pauses, so the elapsed time is recorded as a property instead
  // of asserted.
  const std::vector<ResultMessage> results = host.Run(selection.request, kInstallStepPause);
  RecordProperty("elapsed_ms", static_cast<int>(GetTickCount64() - started));

  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].wParam, 0u);
  // One result message: error 0 at step 6, the last step.
  EXPECT_EQ(results[0].lParam, 6);
  EXPECT_EQ(host.ResultFlag, 1);

  const DriverState driver = ReadDriver(L"Fixture 58");
  ASSERT_TRUE(driver.exists);
  EXPECT_EQ(driver.version, 3u);
  EXPECT_EQ(driver.dataFile, L"Fix58.GPD");
  EXPECT_EQ(driver.driverPath, L"UNIDRV.DLL");
  EXPECT_EQ(driver.configFile, L"UNIDRVUI.DLL");
  EXPECT_EQ(driver.helpFile, L"UNIDRV.HLP");
  EXPECT_EQ(driver.monitor, L"");
  // UNIRES.DLL comes first, then the model's other data files and its driver files in list order;
  // the data file and the cache file are not listed.
  EXPECT_EQ(driver.dependentFiles, (std::vector<std::wstring>{L"UNIRES.DLL", L"fix.ini", L"fixdrv.dll", L"Tirnaui.dll"}));
  // As the spooler keeps them: bare names, the multi-string ended by two NULs.
  const wchar_t* key =
      L"System\\CurrentControlSet\\Control\\Print\\Environments\\Windows x64\\Drivers\\Version-3\\Fixture 58";
  wchar_t value[128] = {};
  DWORD size = sizeof value;
  ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, key, L"Dependent Files", RRF_RT_REG_MULTI_SZ, nullptr, value, &size), 0);
  // The s suffix keeps the embedded NULs; size counts bytes including both closing NULs, so it is
  // divided by the character size.
  EXPECT_EQ(std::wstring(value, size / sizeof(wchar_t)), L"UNIRES.DLL\0fix.ini\0fixdrv.dll\0Tirnaui.dll\0\0"s);
  size = sizeof value;
  ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, key, L"Data File", RRF_RT_REG_SZ, nullptr, value, &size), 0);
  EXPECT_STREQ(value, L"Fix58.GPD");

  const QueueState queue = ReadQueue(L"Fixture Queue");
  ASSERT_TRUE(queue.exists);
  EXPECT_EQ(queue.port, L"COM1:");
  EXPECT_EQ(queue.driver, L"Fixture 58");
  EXPECT_EQ(queue.processor, L"WinPrint");
  EXPECT_EQ(queue.datatype, L"RAW");
  EXPECT_EQ(queue.attributes, 0x40u);
  EXPECT_EQ(DefaultPrinter(), L"Fixture Queue");

  const std::wstring drivers = DriverDirectory();
  EXPECT_EQ(FileText(drivers + L"\\3\\STDNAMES.GPD"), "STDNAMES.GPD");
  for (const wchar_t* name : {L"Fix58.GPD", L"fix.ini", L"cache.bin", L"STDNAMES.GPD", L"unidrv.hlp", L"UNIDRV.DLL",
                              L"UNIDRVUI.DLL", L"UNIRES.DLL", L"fixdrv.dll", L"Tirnaui.dll"}) {
    const std::wstring text(name);
    // Each staged file holds its own name as text; narrowing the ASCII name one char at a time
    // gives the expected bytes.
    EXPECT_EQ(FileText(drivers + L"\\" + text), std::string(text.begin(), text.end())) << text;
  }
  // A silent installation never installs the monitor.
  EXPECT_FALSE(FileExists(SystemDir() + L"\\fixmon.dll"));

  // The log tells what was installed where, and every step's outcome.
  ASSERT_FALSE(host.log.empty());
  EXPECT_NE(host.log.front().find(L"\"Fixture 58\" as \"Fixture Queue\" on port \"COM1:\""), std::wstring::npos)
      << host.log.front();
  // Every line after the first is for one step, or for one universal file taken from the package.
  const std::vector<std::wstring> steps(host.log.begin() + 1, host.log.end());
  // The package's universal-driver files are real, so they come before the
  // test machine's own.
  const auto origin = [&](const std::wstring& name, const std::wstring& folder) {
    // Builds the line logged for a universal driver file taken from the package's config or amd64
    // folder.
    return L"Universal driver file \"" + name + L"\" from the package: " + package + L"\\" + folder + L"\\" + name;
  };
  // Steps 1 and 2 are skipped because a silent run asks for no monitor, though the model names
  // one; the five universal files are logged just before step 3 is done.
  EXPECT_EQ(steps, (std::vector<std::wstring>{
                       L"Step 0 (printer name) done: no printer has this name",
                       L"Step 1 (monitor files) skipped: no monitor asked for",
                       L"Step 2 (monitor) skipped: no monitor asked for", origin(L"STDNAMES.GPD", L"config"),
                       origin(L"unidrv.hlp", L"config"), origin(L"UNIDRV.DLL", L"amd64"),
                       origin(L"UNIDRVUI.DLL", L"amd64"), origin(L"UNIRES.DLL", L"amd64"),
                       L"Step 3 (driver files) done", L"Step 4 (driver) done", L"Step 5 (queue) done",
                       L"Step 6 (default printer) done", L"Installation completed"}));
}
