// Unattended installations from the package, each case in a fresh prefix (one
// ctest entry per case). Emulators U and V answer "TM80" and "T58".
#include <gtest/gtest.h>

#include <algorithm>

#include "FakePrinters.h"
#include "UnattendedRun.h"

namespace {

using namespace unattended;

const std::string kIdentityRequest = "\x1D\x49\x41";

std::vector<std::wstring> TessalyDrivers() {
  std::vector<std::wstring> drivers = DriverNames();
  std::erase_if(drivers, [](const std::wstring& name) { return name.rfind(L"Tessaly", 0) != 0; });
  return drivers;
}

bool HasQueue(const std::wstring& name) {
  const std::vector<std::wstring> names = QueueNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

TEST(Unattended, OneAnsweringUsbPrinterGetsTheQueue) {
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U")}));
  const std::wstring package = CopyPackage();
  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T80" -N "Front desk" -P "")"), 3);
  const Queue queue = FindQueue(L"Front desk");
  ASSERT_TRUE(queue.exists);
  EXPECT_EQ(queue.port, L"USB001");
  EXPECT_EQ(queue.driver, L"Tessaly T80");
  EXPECT_EQ(DefaultPrinter(), L"Front desk");
  EXPECT_NE(fakes::PrinterRecord("U").find(kIdentityRequest), std::string::npos);
}

TEST(Unattended, NoUsbPrinterInstallsOnCom1) {
  const std::wstring package = CopyPackage();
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
  EXPECT_EQ(RunSetup(package, LR"(-T L -D "Tessaly L58" -N "Labels" -P LPT1:)"), 3);
  const Queue queue = FindQueue(L"Labels");
  ASSERT_TRUE(queue.exists);
  EXPECT_EQ(queue.port, L"LPT1:");
  EXPECT_EQ(queue.driver, L"Tessaly L58");
  EXPECT_EQ(fakes::PrinterRecord("U"), "");
}

TEST(Unattended, NothingIsInstalledWithoutAMatchingModel) {
  const std::wstring package = CopyPackage();
  const std::wstring longName(256, L'n');
  const std::wstring refused[] = {
      LR"(-T P -D "Tessaly T99" -N "Q" -P "")",
      LR"(-T P -D "T80H" -N "Q" -P "")",          // the section name, not its Desc
      LR"(-T L -D "Tessaly T80" -N "Q" -P "")",   // a receipt model asked in the label group
      LR"(-T P -D "tessaly t80" -N "Q" -P "")",
      LR"(-T P -D "Tessaly T80" -N ")" + longName + LR"(" -P "")",
  };
  for (const std::wstring& arguments : refused) {
    EXPECT_EQ(RunSetup(package, arguments), 0) << testing::PrintToString(arguments);
  }
  EXPECT_EQ(QueueNames(), std::vector<std::wstring>{});
  EXPECT_EQ(TessalyDrivers(), std::vector<std::wstring>{});

  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T80H" -N "Q" -P COM2:)"), 3);
  const Queue queue = FindQueue(L"Q");
  ASSERT_TRUE(queue.exists);
  EXPECT_EQ(queue.driver, L"Tessaly T80H");
  EXPECT_EQ(queue.port, L"COM2:");
}

TEST(Unattended, ExistingQueueNameGivesTwo) {
  const std::wstring package = CopyPackage();
  ASSERT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T80" -N "Front desk" -P COM1:)"), 3);
  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T112" -N "Front desk" -P COM2:)"), 2);
  const Queue queue = FindQueue(L"Front desk");
  EXPECT_EQ(queue.port, L"COM1:");
  EXPECT_EQ(queue.driver, L"Tessaly T80");
  EXPECT_EQ(TessalyDrivers(), std::vector<std::wstring>{L"Tessaly T80"});
}

TEST(Unattended, SeveralUsbPrintersGiveTwoWithoutAQueue) {
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U"), UsbPrinter(2, "V")}));
  const std::wstring package = CopyPackage();
  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T80" -N "Front desk" -P "")"), 2);
  EXPECT_FALSE(HasQueue(L"Front desk"));
  EXPECT_EQ(QueueNames(), std::vector<std::wstring>{});
  EXPECT_NE(DefaultPrinter(), L"Front desk");
}

TEST(Unattended, SilentUsbPrinterGivesTwoWithoutAQueue) {
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U")}));
  ASSERT_TRUE(fakes::TellPrinter("U", "silent"));
  const std::wstring package = CopyPackage();
  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T80" -N "Front desk" -P "")"), 2);
  EXPECT_EQ(QueueNames(), std::vector<std::wstring>{});
}

TEST(Unattended, MissingPortLibraryInstallsOnCom1) {
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U")}));
  const std::wstring package = CopyPackage(false);
  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly T80" -N "Front desk" -P "")"), 3);
  EXPECT_EQ(FindQueue(L"Front desk").port, L"COM1:");
  EXPECT_EQ(fakes::PrinterRecord("U"), "");
}

TEST(Unattended, TheLastOfAHundredModelsInOneGroupInstalls) {
  const std::wstring package = CopyPackage();
  const std::wstring last = AddReceiptModels(package, 100);
  ASSERT_EQ(last, L"Tessaly R100");
  EXPECT_EQ(RunSetup(package, LR"(-T P -D "Tessaly R100" -N "Hundredth" -P COM2:)"), 3);
  const Queue queue = FindQueue(L"Hundredth");
  ASSERT_TRUE(queue.exists);
  EXPECT_EQ(queue.driver, L"Tessaly R100");
  EXPECT_EQ(queue.port, L"COM2:");
}
