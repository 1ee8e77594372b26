// The printer-properties item on a real queue: its value lives in the
// printer data "OEMUI_VALUE" that the spooler keeps.
#include <gtest/gtest.h>

#include "PluginHost.h"

#include <winspool.h>

#include "TestEnvironment.h"
#include "common/win32/Handles.h"

namespace {

wchar_t kDriverName[] = L"Tessaly Plug-in Test Driver";
wchar_t kValueName[] = L"OEMUI_VALUE";

// A driver registered from the package, with the plug-in as a dependent file, and a queue on it.
class PrinterData : public testing::Test {
 protected:
  // Registers one version-3 driver for the whole suite, reusing the package's universal driver
  // files with the plug-in as its only dependent file.
  static void SetUpTestSuite() {
    const std::wstring dist = testenv::DistDir();
    std::wstring driverPath = dist + L"\\amd64\\UNIDRV.DLL", dataFile = dist + L"\\config\\TST58.GPD",
                 configFile = dist + L"\\amd64\\UNIDRVUI.DLL";
    std::wstring dependents = dist + L"\\amd64\\Tirnaui.dll";
    // pDependentFiles is a multi-string: this second NUL, after the one the string already ends
    // with, closes the list.
    dependents.push_back(L'\0');
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = kDriverName;
    driver.pEnvironment = const_cast<LPWSTR>(L"Windows x64");
    driver.pDriverPath = driverPath.data();
    driver.pDataFile = dataFile.data();
    driver.pConfigFile = configFile.data();
    driver.pDependentFiles = dependents.data();
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver))) << GetLastError();
  }

  // Each test has a queue of its own, so it starts without the value.
  void SetUp() override {
    queueName_ = L"Tessaly Plug-in Test ";
    // The queue name ends with the test name, widened one ASCII char at a time, so no two tests
    // share a queue or its stored value.
    for (const char* c = testing::UnitTest::GetInstance()->current_test_info()->name(); *c; ++c) queueName_ += *c;
    PRINTER_INFO_2W queue{};
    queue.pPrinterName = queueName_.data();
    queue.pPortName = const_cast<LPWSTR>(L"FILE:");
    queue.pDriverName = kDriverName;
    queue.pPrintProcessor = const_cast<LPWSTR>(L"WinPrint");
    queue.pDatatype = const_cast<LPWSTR>(L"RAW");
    const win32::PrinterHandle added(AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&queue)));
    ASSERT_NE(added.get(), nullptr) << GetLastError();
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    // Full access is needed for both SetPrinterDataW and the DeletePrinter in TearDown.
    ASSERT_TRUE(OpenPrinterW(queueName_.data(), printer_.put(), &access)) << GetLastError();
    plugin_ = host::CreatePlugin();
    ASSERT_NE(plugin_, nullptr);
  }
  void TearDown() override {
    if (plugin_) plugin_->Release();
    // The queue is deleted through the open handle before the handle is let go.
    if (printer_) DeletePrinter(printer_.get());
    printer_.reset();
  }

  // What the printer item shows when the printer properties open.
  OPTITEM ShownItem(OEMCUIPPARAM& block) {
    // The block is rebuilt on every call, but item_ stays the same, so the returned copy shows
    // what the plug-in wrote into it this time.
    block = OEMCUIPPARAM{};
    block.cbSize = sizeof block;
    block.hPrinter = printer_.get();
    block.pPrinterName = queueName_.data();
    block.hModule = host::Plugin();
    block.hOEMHeap = heap_.Handle();
    block.pOEMOptItems = &item_;
    block.cOEMOptItems = 1;
    EXPECT_EQ(plugin_->CommonUIProp(OEMCUIP_PRNPROP, &block), S_OK);
    EXPECT_EQ(host::Text(item_.pName), L"Device Settings OEM UI Added Item");
    return item_;
  }

  void Store(DWORD type, const void* data, DWORD size) {
    // The API takes a non-const byte pointer, so the const is cast away; the type is stored as
    // given, so a test can store a non-number.
    ASSERT_EQ(SetPrinterDataW(printer_.get(), kValueName, type, static_cast<LPBYTE>(const_cast<void*>(data)), size),
              static_cast<DWORD>(ERROR_SUCCESS));
  }

  std::wstring queueName_;
  IPrintOemUI* plugin_ = nullptr;
  win32::PrinterHandle printer_;
  host::Heap heap_;
  OPTITEM item_{};
};

}  // namespace

TEST_F(PrinterData, StoredValueShownWhenInRange) {
  OEMCUIPPARAM block;
  EXPECT_EQ(ShownItem(block).Sel, 0) << "no value stored";
  struct Case {
    DWORD stored;
    LONG shown;
  };
  // Values up to 100 show as stored; 101, 150 and 0xFFFFFFFF all show 0, just like no value.
  for (const Case& c : {Case{42, 42}, Case{100, 100}, Case{150, 0}, Case{101, 0}, Case{0xFFFFFFFF, 0}}) {
    Store(REG_DWORD, &c.stored, sizeof c.stored);
    EXPECT_EQ(ShownItem(block).Sel, c.shown) << c.stored;
  }
  // Not a number: read as nothing stored.
  Store(REG_SZ, L"42", sizeof L"42");
  // sizeof L"42" is 6 bytes including the NUL; stored as REG_SZ, the value shows 0 even though it
  // spells 42.
  EXPECT_EQ(ShownItem(block).Sel, 0);
}

TEST_F(PrinterData, ApplyStoresTheItem) {
  OEMCUIPPARAM block;
  // ShownItem sets block.OEMCUIPCallback and fills item_, which the callback below works on.
  ShownItem(block);
  ASSERT_NE(block.OEMCUIPCallback, nullptr);
  CPSUICBPARAM callback{};
  callback.cbSize = sizeof callback;
  callback.pOptItem = &item_;
  callback.cOptItem = 1;
  callback.pCurItem = &item_;

  // Only apply writes.
  item_.Sel = 17;
  // Selection changes and page switches leave the printer data unwritten, so reading it fails with
  // ERROR_FILE_NOT_FOUND every time.
  for (WORD reason : {static_cast<WORD>(CPSUICB_REASON_SEL_CHANGED), static_cast<WORD>(CPSUICB_REASON_SETACTIVE),
                      static_cast<WORD>(CPSUICB_REASON_KILLACTIVE)}) {
    callback.Reason = reason;
    EXPECT_EQ(block.OEMCUIPCallback(&callback, &block), CPSUICB_ACTION_NONE);
    DWORD type = 0, value = 0, needed = 0;
    EXPECT_EQ(GetPrinterDataW(printer_.get(), kValueName, &type, reinterpret_cast<LPBYTE>(&value), sizeof value, &needed),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND))
        << reason;
  }

  item_.Sel = 42;
  callback.Reason = CPSUICB_REASON_APPLYNOW;
  EXPECT_EQ(block.OEMCUIPCallback(&callback, &block), CPSUICB_ACTION_NONE);
  DWORD type = 0, value = 0, needed = 0;
  // Apply stores the selection as a 4-byte REG_DWORD under OEMUI_VALUE.
  ASSERT_EQ(GetPrinterDataW(printer_.get(), kValueName, &type, reinterpret_cast<LPBYTE>(&value), sizeof value, &needed),
            static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(needed, 4u);
  EXPECT_EQ(value, 42u);
  // The next time the printer properties open, the item shows it.
  EXPECT_EQ(ShownItem(block).Sel, 42);
}
