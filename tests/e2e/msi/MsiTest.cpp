// The MSI package under Wine's msiexec, as an administrator's deployment runs
// it; each case in a fresh prefix (one ctest entry per case).
#include <windows.h>
#include <msi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SpoolerState.h"
#include "TestEnvironment.h"
#include "common/win32/Handles.h"

namespace {

// msiexec's exit code for a fatal installation error; every refused or failing case expects it.
constexpr long kInstallFailure = 1603;
// One T80 queue named "Front desk" on COM2:. Several tests install it and then check the queue,
// the driver and the default printer.
const std::wstring kFrontDesk = LR"(PRINTER_MODEL="Tessaly T80" QUEUE_NAME="Front desk" PORT=COM2:)";

// Upgrade code shared by this package and the next release; InstalledVersions lists the products
// installed under it.
const wchar_t kUpgradeCode[] = L"{8EC8799E-BB19-498B-871A-97DE81CEC91B}";

// Takes the first Tessaly-*-x64.msi in the parent folder of the dist folder. It returns an empty
// string when there is none, and SetUp asserts against that case. Install and Uninstall call it
// again whenever no package is given.
std::wstring Package() {
  const std::wstring dist = testenv::DistDir() + L"\\..";
  WIN32_FIND_DATAW found;
  const win32::FileSearch search(FindFirstFileW((dist + L"\\Tessaly-*-x64.msi").c_str(), &found));
  return search ? dist + L"\\" + found.cFileName : L"";
}

// The next release, made by with-next-version.
std::wstring NextPackage() { return testenv::WindowsPathOf(testenv::Variable("TESSALY_NEXT_MSI")); }

// The version of every installed product of this upgrade code.
std::vector<std::wstring> InstalledVersions() {
  std::vector<std::wstring> versions;
  // Holds a product code, which is 38 characters in braces, plus the terminator.
  wchar_t product[39];
  // The index goes up until the enumeration stops returning success, so an empty result means no
  // product of this upgrade code is installed.
  for (DWORD i = 0; MsiEnumRelatedProductsW(kUpgradeCode, 0, i, product) == ERROR_SUCCESS; ++i) {
    wchar_t version[64] = L"";
    // The size is counted in characters, matching the array.
    DWORD size = 64;
    MsiGetProductInfoW(product, INSTALLPROPERTY_VERSIONSTRING, version, &size);
    versions.push_back(version);
  }
  return versions;
}

// msiexec <arguments> /qn with a verbose log; its exit code, -1 when it did
// not start or end.
long Msiexec(const std::wstring& arguments, const std::wstring& log) {
  // /qn runs msiexec with no user interface, and /l*v writes a verbose log with all messages to
  // the quoted path.
  std::wstring commandLine = L"msiexec.exe " + arguments + L" /qn /l*v \"" + log + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // CreateProcessW may write into the command line, so it gets the string's writable buffer rather
  // than a literal.
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return -1;
  // Both handles close on every return path below.
  const win32::UniqueHandle thread(process.hThread), program(process.hProcess);
  DWORD code = static_cast<DWORD>(-1);
  // Waits up to three minutes. A timeout or an unreadable exit code gives -1, which no test
  // expects.
  if (WaitForSingleObject(program.get(), 180000) != WAIT_OBJECT_0 || !GetExitCodeProcess(program.get(), &code))
    return -1;
  return static_cast<long>(code);
}

long Install(const std::wstring& properties, const std::wstring& log, const std::wstring& package = Package()) {
  return Msiexec(L"/i \"" + package + L"\" " + properties, log);
}

long Uninstall(const std::wstring& properties, const std::wstring& log, const std::wstring& package = Package()) {
  return Msiexec(L"/x \"" + package + L"\" " + properties, log);
}

// The log as text, whichever of UTF-16 or the ANSI code page msiexec chose.
std::string LogText(const std::wstring& path) {
  std::string bytes = testenv::ReadFileBytes(path);
  // Files without the UTF-16 little-endian byte order mark FF FE are returned as they are.
  if (bytes.size() < 2 || bytes[0] != '\xff' || bytes[1] != '\xfe') return bytes;
  std::string narrow;
  // Keeps the low byte of each two-byte unit after the mark, turning any unit with a nonzero high
  // byte into '?'. For example, FF FE 41 00 gives "A". A trailing odd byte is dropped.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) narrow += bytes[i + 1] == 0 ? bytes[i] : '?';
  return narrow;
}

std::wstring KnownFolder(int id) {
  wchar_t path[MAX_PATH] = L"";
  SHGetFolderPathW(nullptr, id, nullptr, 0, path);
  return path;
}

std::wstring InstalledFolder() { return KnownFolder(CSIDL_PROGRAM_FILES) + L"\\Tessaly"; }
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Windows puts a per-machine package's shortcut into the common Start menu;
// Wine's installer into the user's.
bool HasMenuShortcut() {
  // Checks both the common and the user Programs folder, since either can receive the shortcut.
  for (const int menu : {CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS})
    if (Exists(KnownFolder(menu) + L"\\Tessaly\\Tessaly Printer Setup.lnk")) return true;
  return false;
}

std::vector<std::wstring> TessalyDrivers() {
  std::vector<std::wstring> drivers = testenv::DriverNames();
  // rfind at position 0 is a prefix test, so only drivers whose names start with "Tessaly" remain.
  std::erase_if(drivers, [](const std::wstring& name) { return name.rfind(L"Tessaly", 0) != 0; });
  return drivers;
}

class Msi : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(Package().empty()) << "no dist\\Tessaly-*-x64.msi: run scripts/package";
    // Each test writes its msiexec logs to a scratch folder named msi-logs.
    logs_ = testenv::MakeScratchDir(L"msi-logs");
  }
  std::wstring Log(const wchar_t* name) const { return logs_ + L"\\" + name + L".log"; }

 private:
  std::wstring logs_;
};

}  // namespace

TEST_F(Msi, PrinterPropertiesInstallThePrinterAndUninstallKeepsIt) {
  // On failure, the whole install log is printed.
  ASSERT_EQ(Install(kFrontDesk, Log(L"install")), 0) << LogText(Log(L"install"));
  for (const wchar_t* file : {L"Setup.exe", L"Quirnel.dll", L"Ozmira.dll", L"tessaly-port.exe", L"drivers.ini",
                              L"config\\TST80.GPD", L"amd64\\Tirnaui.dll", L"x86\\Tirnaui.dll"})
    EXPECT_TRUE(Exists(InstalledFolder() + L"\\" + file)) << testing::PrintToString(std::wstring(file));
  EXPECT_TRUE(HasMenuShortcut());
  const testenv::QueueState queue = testenv::ReadQueue(L"Front desk");
  ASSERT_TRUE(queue.exists);
  EXPECT_EQ(queue.port, L"COM2:");
  EXPECT_EQ(queue.driver, L"Tessaly T80");
  EXPECT_EQ(testenv::DefaultPrinter(), L"Front desk");
  // The action passed the properties on, and Setup.exe's own lines reached the MSI log.
  const std::string log = LogText(Log(L"install"));
  EXPECT_NE(log.find(R"(Setup.exe -T P -D "Tessaly T80" -N "Front desk" -P COM2:)"), std::string::npos);
  EXPECT_NE(log.find(R"(Printer "Front desk" installed (Tessaly T80))"), std::string::npos);

  // An uninstall without REMOVE_PRINTER removes the files and the shortcut but leaves the queue
  // and its driver in place.
  ASSERT_EQ(Uninstall(L"", Log(L"uninstall")), 0) << LogText(Log(L"uninstall"));
  EXPECT_FALSE(Exists(InstalledFolder()));
  EXPECT_FALSE(HasMenuShortcut());
  EXPECT_TRUE(testenv::ReadQueue(L"Front desk").exists);
  EXPECT_EQ(TessalyDrivers(), std::vector<std::wstring>{L"Tessaly T80"});
}

TEST_F(Msi, RemovePrinterTakesTheInstalledQueueAndItsDriverAway) {
  ASSERT_EQ(Install(kFrontDesk, Log(L"install")), 0) << LogText(Log(L"install"));
  ASSERT_TRUE(testenv::ReadQueue(L"Front desk").exists);
  // REMOVE_PRINTER=1 takes away both the queue and the driver.
  ASSERT_EQ(Uninstall(L"REMOVE_PRINTER=1", Log(L"uninstall")), 0) << LogText(Log(L"uninstall"));
  EXPECT_FALSE(testenv::ReadQueue(L"Front desk").exists);
  EXPECT_EQ(TessalyDrivers(), std::vector<std::wstring>{});
  EXPECT_FALSE(Exists(InstalledFolder()));
}

TEST_F(Msi, RefusedPrinterFailsTheInstallAndLeavesNothing) {
  const struct {
    const wchar_t* name;
    std::wstring properties;
    std::string message;
  } cases[] = {
      {L"model", LR"(PRINTER_MODEL="Tessaly T99" QUEUE_NAME="Front desk")",
       R"(Printer "Front desk" was not installed: no such model "Tessaly T99" among the printers of type "P")"},
      {L"type", LR"(PRINTER_TYPE=L PRINTER_MODEL="Tessaly T80" QUEUE_NAME="Front desk")", "no such model"},
      {L"queue", LR"(PRINTER_MODEL="Tessaly T80")",
       "No printer was installed: PRINTER_MODEL is set but QUEUE_NAME is empty"},
      {L"port", LR"(PRINTER_MODEL="Tessaly T80" QUEUE_NAME="Front desk" PORT="COM2: 9600")",
       "No printer was installed: PORT must not contain a space"},
  };
  // Each case must fail with 1603, log its message, and leave no files and no shortcut. The queue
  // and driver checks follow once, after all four cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.properties));
    EXPECT_EQ(Install(c.properties, Log(c.name)), kInstallFailure);
    EXPECT_NE(LogText(Log(c.name)).find(c.message), std::string::npos) << LogText(Log(c.name));
    EXPECT_FALSE(Exists(InstalledFolder()));
    EXPECT_FALSE(HasMenuShortcut());
  }
  EXPECT_EQ(testenv::QueueNames(), std::vector<std::wstring>{});
  EXPECT_EQ(TessalyDrivers(), std::vector<std::wstring>{});
}

TEST_F(Msi, WithoutPrinterPropertiesOnlyTheFilesAreInstalled) {
  ASSERT_EQ(Install(L"", Log(L"install")), 0) << LogText(Log(L"install"));
  EXPECT_TRUE(Exists(InstalledFolder() + L"\\Setup.exe"));
  EXPECT_TRUE(HasMenuShortcut());
  EXPECT_EQ(testenv::QueueNames(), std::vector<std::wstring>{});
  // Nothing to remove is no failure.
  ASSERT_EQ(Uninstall(L"REMOVE_PRINTER=1", Log(L"uninstall")), 0) << LogText(Log(L"uninstall"));
  EXPECT_NE(LogText(Log(L"uninstall")).find("This package installed no printer queue"), std::string::npos);
  EXPECT_FALSE(Exists(InstalledFolder()));
}

TEST_F(Msi, ANewerPackageReplacesTheOlderAndKeepsItsPrinter) {
  const std::wstring next = NextPackage();
  // For example, ".../Tessaly-2.1.0-x64.msi" gives "2.1.0": the eight characters of "Tessaly-" are
  // skipped, and the text is cut at "-x64".
  const std::size_t versionAt = next.rfind(L"Tessaly-") + 8;
  const std::wstring nextVersion = next.substr(versionAt, next.rfind(L"-x64") - versionAt);
  ASSERT_EQ(Install(kFrontDesk, Log(L"install")), 0) << LogText(Log(L"install"));
  ASSERT_EQ(InstalledVersions().size(), 1u);
  // A deployment tool assigns the new release with the same properties: the
  // queue is there already, so Setup.exe does not run again.
  ASSERT_EQ(Install(kFrontDesk, Log(L"upgrade"), next), 0) << LogText(Log(L"upgrade"));
  EXPECT_EQ(InstalledVersions(), std::vector<std::wstring>{nextVersion});
  EXPECT_TRUE(Exists(InstalledFolder() + L"\\Setup.exe"));
  EXPECT_TRUE(HasMenuShortcut());
  EXPECT_TRUE(testenv::ReadQueue(L"Front desk").exists);
  // No "TessalyMsi: Setup.exe" line means the custom action skipped Setup.exe during the upgrade.
  EXPECT_EQ(LogText(Log(L"upgrade")).find("TessalyMsi: Setup.exe"), std::string::npos);
  // The older package does not go back over the newer.
  EXPECT_EQ(Install(L"", Log(L"downgrade")), kInstallFailure);
  EXPECT_EQ(InstalledVersions(), std::vector<std::wstring>{nextVersion});
  // The queue the older version installed is still on record for removal.
  ASSERT_EQ(Uninstall(L"REMOVE_PRINTER=1", Log(L"uninstall"), next), 0) << LogText(Log(L"uninstall"));
  EXPECT_FALSE(testenv::ReadQueue(L"Front desk").exists);
  EXPECT_EQ(InstalledVersions(), std::vector<std::wstring>{});
}

TEST_F(Msi, AFailedStepFailsTheInstallNamingTheStep) {
  ASSERT_EQ(Install(kFrontDesk, Log(L"first")), 0) << LogText(Log(L"first"));
  // This plain uninstall leaves the queue, which is what makes the next install fail.
  ASSERT_EQ(Uninstall(L"", Log(L"uninstall")), 0) << LogText(Log(L"uninstall"));
  // The queue stayed, so Setup.exe refuses its name the second time.
  EXPECT_EQ(Install(kFrontDesk, Log(L"again")), kInstallFailure);
  const std::string log = LogText(Log(L"again"));
  // The log must name the failed step and an error code after it, searched within that message.
  const std::size_t failed = log.find(R"(Printer "Front desk" was not installed: Step )");
  ASSERT_NE(failed, std::string::npos) << log;
  EXPECT_NE(log.find(" failed: error ", failed), std::string::npos) << log.substr(failed, 300);
  // Setup.exe's own lines reach the MSI log whole, process number included.
  EXPECT_NE(log.find("] Exit code 2"), std::string::npos);
  EXPECT_FALSE(Exists(InstalledFolder()));
  // The failed install rolls back its files, but the queue from the first install is untouched.
  EXPECT_TRUE(testenv::ReadQueue(L"Front desk").exists);
}
