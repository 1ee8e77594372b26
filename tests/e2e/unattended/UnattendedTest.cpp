// Unattended installations from the package, each case in a fresh prefix (one
// ctest entry per case). Emulators U and V answer "TM80" and "T58".
#include <gtest/gtest.h>

#include <algorithm>

#include "FakePrinters.h"
#include "TestEnvironment.h"
#include "UnattendedRun.h"

namespace {

using namespace unattended;

// The byte sequence searched for in an emulator's record to tell whether USB detection asked that
// printer.
const std::string kIdentityRequest = "\x1D\x49\x41";

std::vector<std::wstring> TessalyDrivers() {
  std::vector<std::wstring> drivers = DriverNames();
  // rfind at position 0 is a prefix test, so only drivers whose names start with "Tessaly" remain
  // and other drivers on the system do not disturb the expectations.
  std::erase_if(drivers, [](const std::wstring& name) { return name.rfind(L"Tessaly", 0) != 0; });
  return drivers;
}

// Each wchar_t is cut to a char, so this matches log text only for ASCII paths.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

bool Logged(const std::vector<std::string>& messages, const std::string& message) {
  return std::find(messages.begin(), messages.end(), message) != messages.end();
}

// What a reader of the log takes as the failed step: the last such line.
std::string FailedStep(const std::vector<std::string>& messages) {
  std::string failed;
  // Later failures overwrite earlier ones; an empty result means no line both starts with "Step "
  // and holds " failed: ".
  for (const std::string& message : messages)
    if (message.rfind("Step ", 0) == 0 && message.find(" failed: ") != std::string::npos) failed = message;
  return failed;
}

// Nothing of the model reached the spooler or its driver folder.
void ExpectNothingInstalled() {
  EXPECT_EQ(QueueNames(), std::vector<std::wstring>{});
  EXPECT_EQ(TessalyDrivers(), std::vector<std::wstring>{});
  // These are the files that an installation of the model copies into the spooler's driver folder;
  // each must be absent.
  for (const wchar_t* file : {L"TST80.GPD", L"TSDMRES.DLL", L"UNIDRV.DLL"})
    EXPECT_EQ(GetFileAttributesW((DriverDirectory() + L"\\" + file).c_str()), INVALID_FILE_ATTRIBUTES) << file;
}

bool HasQueue(const std::wstring& name) {
  const std::vector<std::wstring> names = QueueNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

TEST(Unattended, OneAnsweringUsbPrinterGetsTheQueue) {
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U")}));
  const std::wstring package = CopyPackage();
  const std::wstring log = UseScratchLog();
  // With -P "" the port comes from USB detection, which finds the single answering printer on port
  // 1.
  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T80" -N "Front desk" -P "")"), 3);
  const Queue queue = FindQueue(L"Front desk");
  ASSERT_TRUE(queue.exists);
  EXPECT_EQ(queue.port, L"USB001");
  EXPECT_EQ(queue.driver, L"Tessaly T80");
  EXPECT_EQ(DefaultPrinter(), L"Front desk");
  EXPECT_NE(fakes::PrinterRecord("U").find(kIdentityRequest), std::string::npos);

  const std::vector<std::string> messages = LogMessages(log);
  ASSERT_GE(messages.size(), 3u);
  // RunSetup quotes the path to Setup.exe and appends the arguments unchanged, and the first log
  // line must repeat that command line exactly.
  EXPECT_EQ(messages.front(), "Setup started: \"" + Narrow(package) + R"(\Setup.exe" -T P -D "Tessaly T80" -N "Front desk" -P "")");
  // Only the start of the catalogue line is fixed; the text after the comma may vary.
  EXPECT_EQ(messages[1].rfind("Catalogue: " + Narrow(package) + "\\drivers.ini,", 0), 0u) << messages[1];
  EXPECT_TRUE(Logged(messages, "Port: USB001 (detected printer, reply \"TM80\")"));
  EXPECT_TRUE(Logged(messages, "Step 5 (queue) done"));
  EXPECT_EQ(FailedStep(messages), "");
  EXPECT_EQ(messages.back(), "Exit code 3");
}

TEST(Unattended, NoUsbPrinterInstallsOnCom1) {
  const std::wstring package = CopyPackage();
  // With no USB printer attached and -P "", Setup falls back to COM1:.
  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T58" -N "Counter" -P "")"), 3);
  const Queue queue = FindQueue(L"Counter");
  ASSERT_TRUE(queue.exists);
  EXPECT_EQ(queue.port, L"COM1:");
  EXPECT_EQ(queue.driver, L"Tessaly T58");
  EXPECT_EQ(DefaultPrinter(), L"Counter");
}

TEST(Unattended, PortOptionIsUsedWithoutDetection) {
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U")}));
  const std::wstring package = CopyPackage();
  // A log that cannot be written (a folder) changes nothing.
  SetEnvironmentVariableW(L"TESSALY_SETUP_LOG", package.c_str());
  EXPECT_EQ(RunSetup(package, LR"(-T L -D "Tessaly L58" -N "Labels" -P LPT1:)"), 3);
  const Queue queue = FindQueue(L"Labels");
  ASSERT_TRUE(queue.exists);
  EXPECT_EQ(queue.port, L"LPT1:");
  EXPECT_EQ(queue.driver, L"Tessaly L58");
  // An empty record shows that an explicit -P skips detection, so the attached printer is never
  // asked.
  EXPECT_EQ(fakes::PrinterRecord("U"), "");
}

TEST(Unattended, NothingIsInstalledWithoutAMatchingModel) {
  const std::wstring package = CopyPackage();
  const std::wstring longName(256, L'n');
  // Each of these must end with exit code 0 and leave no queue or Tessaly driver behind; the model
  // is matched against the Desc, with case sensitivity, inside the group that -T names.
  const std::wstring refused[] = {
      LR"(-T P -D "Tessaly T99" -N "Q" -P "")",
      LR"(-T P -D "T80H" -N "Q" -P "")",          // the section name, not its Desc
      LR"(-T L -D "Tessaly T80" -N "Q" -P "")",   // a receipt model asked in the label group
      LR"(-T P -D "tessaly t80" -N "Q" -P "")",
      LR"(-T P -D "Tessaly T80" -N ")" + longName + LR"(" -P "")",
      // Empty -D or -N, also as a lower-case letter typed by mistake leaves them.
      LR"(-T P -D "" -N "Q" -P "")",
      LR"(-T P -D "Tessaly T80" -N "" -P COM2:)",
      LR"(-T P -d "Tessaly T80" -N "Q" -P COM2:)",
      LR"(-T P -D "Tessaly T80" -n "Q" -P COM2:)",
  };
  for (const std::wstring& arguments : refused) {
    // The printed argument text tells which refused case failed.
    EXPECT_EQ(RunSetup(package, arguments), 0) << testing::PrintToString(arguments);
  }
  EXPECT_EQ(QueueNames(), std::vector<std::wstring>{});
  EXPECT_EQ(TessalyDrivers(), std::vector<std::wstring>{});

  // The same package still installs when the Desc is spelled exactly, so the refusals above were
  // due to their arguments alone.
  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T80H" -N "Q" -P COM2:)"), 3);
  const Queue queue = FindQueue(L"Q");
  ASSERT_TRUE(queue.exists);
  EXPECT_EQ(queue.driver, L"Tessaly T80H");
  EXPECT_EQ(queue.port, L"COM2:");
}

TEST(Unattended, ExistingQueueNameGivesTwo) {
  const std::wstring package = CopyPackage();
  ASSERT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T80" -N "Front desk" -P COM1:)"), 3);
  // A taken name gives 2 and leaves the first queue, its port and its driver as they were; the
  // T112 driver is not added either.
  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T112" -N "Front desk" -P COM2:)"), 2);
  const Queue queue = FindQueue(L"Front desk");
  EXPECT_EQ(queue.port, L"COM1:");
  EXPECT_EQ(queue.driver, L"Tessaly T80");
  EXPECT_EQ(TessalyDrivers(), std::vector<std::wstring>{L"Tessaly T80"});
}

// Without a port nothing is copied or registered: no half installation.
TEST(Unattended, SeveralUsbPrintersGiveTwoWithoutAQueue) {
  // Ports 1 and 2 show up as USB001 and USB002, answered by emulators U and V.
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U"), UsbPrinter(2, "V")}));
  const std::wstring package = CopyPackage();
  const std::wstring log = UseScratchLog();
  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T80" -N "Front desk" -P "")"), 2);
  EXPECT_FALSE(HasQueue(L"Front desk"));
  EXPECT_NE(DefaultPrinter(), L"Front desk");
  ExpectNothingInstalled();

  const std::vector<std::string> messages = LogMessages(log);
  EXPECT_TRUE(Logged(messages, R"(Port: none (2 USB printers found: USB001 "TM80" USB002 "T58"; name one with -P))"));
  // Both the prefix and some error text after it must be present.
  EXPECT_EQ(FailedStep(messages).rfind("Step 5 (queue) failed: error 1796: ", 0), 0u) << FailedStep(messages);
  EXPECT_GT(FailedStep(messages).size(), std::string("Step 5 (queue) failed: error 1796: ").size());
  EXPECT_EQ(messages.back(), "Exit code 2");
}

TEST(Unattended, SilentUsbPrinterGivesTwoWithoutAQueue) {
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U")}));
  // The emulator is told not to answer, so detection finds a printer without a model.
  ASSERT_TRUE(fakes::TellPrinter("U", "silent"));
  const std::wstring package = CopyPackage();
  const std::wstring log = UseScratchLog();
  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T80" -N "Front desk" -P "")"), 2);
  ExpectNothingInstalled();
  const std::vector<std::string> messages = LogMessages(log);
  EXPECT_TRUE(Logged(messages, "Port: none (a USB printer did not answer; name the port with -P)"));
  EXPECT_EQ(FailedStep(messages).rfind("Step 5 (queue) failed: error 1796: ", 0), 0u) << FailedStep(messages);
}

TEST(Unattended, StartedFromAnotherFolderInstallsFromItsOwn) {
  const std::wstring package = CopyPackage();
  const std::wstring elsewhere = testenv::MakeScratchDir(L"elsewhere");
  // The working folder is an unrelated scratch folder, yet the driver file must come from the
  // package folder.
  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T80" -N "Front desk" -P COM2:)", elsewhere), 3);
  const Queue queue = FindQueue(L"Front desk");
  ASSERT_TRUE(queue.exists);
  EXPECT_EQ(queue.driver, L"Tessaly T80");
  // The installed GPD must be byte-identical to the package's own copy.
  EXPECT_EQ(testenv::ReadFileBytes(DriverDirectory() + L"\\TST80.GPD"),
            testenv::ReadFileBytes(package + L"\\config\\TST80.GPD"));
}

// The technician's commonest repeat: another queue for a model already there.
TEST(Unattended, ASecondQueueForAnInstalledModelSucceeds) {
  const std::wstring package = CopyPackage();
  ASSERT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T80" -N "Front desk" -P COM1:)"), 3);
  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T80" -N "Back office" -P COM2:)"), 3);
  EXPECT_EQ(FindQueue(L"Front desk").driver, L"Tessaly T80");
  EXPECT_EQ(FindQueue(L"Back office").driver, L"Tessaly T80");
  EXPECT_EQ(FindQueue(L"Back office").port, L"COM2:");
  // The second queue reuses the installed driver instead of adding a second one.
  EXPECT_EQ(TessalyDrivers(), std::vector<std::wstring>{L"Tessaly T80"});
}

TEST(Unattended, MissingPortLibraryInstallsOnCom1) {
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U")}));
  // Without Quirnel.dll, detection does not run (the emulator's record stays empty), and Setup
  // falls back to COM1:.
  const std::wstring package = CopyPackage(false);
  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T80" -N "Front desk" -P "")"), 3);
  EXPECT_EQ(FindQueue(L"Front desk").port, L"COM1:");
  EXPECT_EQ(fakes::PrinterRecord("U"), "");
}
