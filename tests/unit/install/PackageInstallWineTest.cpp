// Every model of the sample package installs silently from dist into one
// prefix, each as a queue of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "InstallFixture.h"
#include "TestEnvironment.h"
#include "app/InstallerContext.h"
#include "catalog/LoadPrinterCatalog.h"
#include "catalog/SplitString.h"

using namespace installtest;

namespace {

// The package lists one GPD file per model, among its data files.
std::wstring GpdNameOf(const PrinterModel& model) {
  for (const std::wstring& name : SplitString(model.DataFile, L',')) {
    // Only an upper-case ".GPD" suffix after at least one character counts; the first such name
    // wins, and none gives an empty string.
    if (name.size() > 4 && name.substr(name.size() - 4) == L".GPD") return name;
  }
  return L"";
}

}  // namespace

TEST(PackageInstallation, EveryCatalogueModelInstallsFromTheSamplePackage) {
  const std::wstring dist = testenv::DistDir();
  // Without drivers.ini in dist the test is skipped rather than failed.
  if (!FileExists(dist + L"\\drivers.ini")) GTEST_SKIP() << "no package in dist";
  PrintObjectArray catalogue;
  // A false return is taken as success here, followed by a check that the catalogue is not empty.
  ASSERT_FALSE(LoadPrinterCatalog(dist, catalogue));
  ASSERT_FALSE(catalogue.empty());

  int installed = 0;
  for (const auto& group : catalogue) {
    // The models of each group form a linked list through Next.
    for (const ModelEntry* entry = group->Models; entry; entry = entry->Next) {
      const PrinterModel* model = AsPrinterModel(entry);
      ASSERT_NE(model, nullptr);
      const std::wstring queue = std::wstring(model->Name) + L" queue";
      SCOPED_TRACE(testing::Message() << model->Name);
      // Every model uses COM2:, no monitor and the default setAsDefault, so each install should
      // make its queue the default printer.
      InstallCase selection(dist, model, L"COM2:", queue);
      RecordingHost host;

      const std::vector<ResultMessage> results = host.Run(selection.request);

      ASSERT_EQ(results.size(), 1u);
      EXPECT_EQ(results[0].wParam, 0u);
      EXPECT_EQ(results[0].lParam, 6);
      EXPECT_EQ(host.ResultFlag, 1);
      const DriverState driver = ReadDriver(model->Name);
      EXPECT_EQ(driver.dataFile, GpdNameOf(*model));
      EXPECT_EQ(driver.monitor, L"");
      EXPECT_EQ(ReadQueue(queue).driver, model->Name);
      EXPECT_EQ(DefaultPrinter(), queue);
      for (const std::wstring& name : SplitString(model->DriverFile, L',')) {
        EXPECT_NE(std::find(driver.dependentFiles.begin(), driver.dependentFiles.end(), name),
                  driver.dependentFiles.end()) << name;
        // Driver files must land byte for byte in the driver directory itself, not its 3
        // subfolder, copied from dist's amd64 folder.
        EXPECT_EQ(FileText(DriverDirectory() + L"\\" + name), FileText(dist + L"\\amd64\\" + name)) << name;
      }
      ++installed;
    }
  }
  RecordProperty("models_installed", installed);
}
