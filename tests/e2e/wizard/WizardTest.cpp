// The wizard of Setup.exe driven from outside, each case in a fresh prefix
// with a copy of the package. Emulators U and V answer "TM80" and "T58".
// Pictures of every step go to docs/screens in the language of the run.
#include <gtest/gtest.h>

#include "FakePrinters.h"
#include "TestEnvironment.h"
#include "UnattendedRun.h"
#include "WizardWindow.h"
#include "app/InstallerContext.h"
#include "app/LanguageChoice.h"
#include "app/LanguageString.h"
#include "res/resource.h"

namespace {

using unattended::CopyPackage;
using unattended::DefaultPrinter;
using unattended::FindQueue;
using unattended::UsbPrinter;
using wizard::Page;
using wizard::WizardWindow;

constexpr DWORD kInstallTime = 60000;

bool ChineseRun() { return IsChineseUserLanguage(GetUserDefaultLangID()); }

// A text of the language library in the language the wizard chooses.
std::wstring Text(unsigned id) {
  static const bool loaded = [] {
    LanguageModule = LoadLibraryExW((testenv::DistDir() + L"\\Ozmira.dll").c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    StringLanguage = StringLanguageFor(ChineseRun() ? 1 : 0);
    return LanguageModule != nullptr;
  }();
  std::wstring text;
  if (loaded) LoadLanguageString(text, id);
  return text;
}

std::string Shot(int step, const std::string& what) {
  return "wizard-" + std::to_string(step) + "-" + what + (ChineseRun() ? "-zh" : "-en");
}

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

std::wstring PageConfigValue(const std::wstring& package, const wchar_t* section, const wchar_t* key) {
  wchar_t value[64] = {};
  GetPrivateProfileStringW(section, key, L"", value, 64, (package + L"\\config\\pageconfig.dat").c_str());
  return value;
}

// Windows' USB monitor lists a port for every attached USB printer; Wine has
// none, so the port goes where the local monitor keeps its ports.
bool AddSpoolerPort(const wchar_t* name) {
  HKEY ports = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Ports", 0, KEY_SET_VALUE,
                    &ports) != ERROR_SUCCESS)
    return false;
  const bool added = RegSetValueExW(ports, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t)) ==
                     ERROR_SUCCESS;
  RegCloseKey(ports);
  return added;
}

class Wizard : public ::testing::Test {
 protected:
  // From the printer page on: the model, a port, its settings, the summary.
  void ChooseModelAndPort(int group, const std::wstring& model, const std::wstring& port) {
    ASSERT_EQ(wizard.ShownPage(), Page::Printer);
    ASSERT_TRUE(wizard.ChooseComboEntry(Page::Printer, IDC_TYPE_LIST, group));
    ASSERT_TRUE(wizard.ChooseListEntry(Page::Printer, IDC_MODEL_LIST, model));
    ASSERT_TRUE(wizard.Click(IDOK));
    ASSERT_EQ(wizard.ShownPage(), Page::Port);
    wizard.ClickPageButton(Page::Port, IDC_PORT_ALL);
    ASSERT_TRUE(wizard.ChooseListEntry(Page::Port, IDC_PORT_LIST, port)) << "no port " << testing::PrintToString(port);
  }

  // On the summary page: names the queue and installs; the result page follows.
  void Install(const std::wstring& queueName) {
    ASSERT_EQ(wizard.ShownPage(), Page::Summary);
    wizard.SetPageText(Page::Summary, IDC_PRINTER_NAME, queueName);
    ASSERT_TRUE(wizard.Click(IDOK));
    ASSERT_TRUE(wizard.WaitForPage(Page::Result, kInstallTime));
  }

  WizardWindow wizard;
};

std::wstring ResultPageText(const WizardWindow& window) {
  wchar_t text[2048] = {};
  GetWindowTextW(window.PageWindow(Page::Result), text, 2048);
  return text;
}

TEST_F(Wizard, WithoutUsbPrinterEveryStepLeadsToTheDefaultPrinter) {
  const std::wstring package = CopyPackage();
  ASSERT_TRUE(wizard.Start(package));

  EXPECT_EQ(wizard.ShownPage(), Page::Hint);
  EXPECT_FALSE(wizard.ItemEnabled(IDC_BACK));
  EXPECT_EQ(wizard.Caption(), Text(129));
  EXPECT_EQ(wizard.ItemText(IDC_BACK), Text(104));
  EXPECT_EQ(wizard.ItemText(IDOK), Text(105));
  EXPECT_EQ(wizard.ItemText(IDCANCEL), Text(127));
  EXPECT_EQ(wizard.ItemText(IDC_VERSION), L"VERSION: 1.0.0");
  EXPECT_EQ(wizard.PageText(Page::Hint, IDC_HINT_USB_TITLE), Text(170));
  EXPECT_EQ(wizard.PageText(Page::Hint, IDC_HINT_OTHER_TEXT), Text(173));
  if (ChineseRun()) {
    EXPECT_EQ(wizard.ItemText(IDOK), L"下一步>>");
    EXPECT_EQ(wizard.PageText(Page::Hint, IDC_HINT_USB_TITLE), L"USB接口");
  }
  EXPECT_TRUE(wizard.Screenshot(Shot(1, "hint")));

  // The About box of the system menu.
  PostMessageW(wizard.Main(), WM_SYSCOMMAND, 16, 0);
  const HWND about = wizard.WaitForPopup(10000);
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(Contains(WizardWindow::StaticTexts(about), L"Tessaly，1.0 版"));
  PostMessageW(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(wizard.WaitForPage(Page::Hint, 5000));

  ASSERT_TRUE(wizard.Click(IDOK));
  EXPECT_TRUE(wizard.ItemEnabled(IDC_BACK));
  EXPECT_TRUE(wizard.Screenshot(Shot(2, "printer")));
  ASSERT_NO_FATAL_FAILURE(ChooseModelAndPort(0, L"Tessaly T80", L"LPT1:"));
  EXPECT_TRUE(wizard.Screenshot(Shot(3, "port")));
  ASSERT_TRUE(wizard.Click(IDOK));
  EXPECT_EQ(wizard.ShownPage(), Page::ReceiptSettings);
  EXPECT_TRUE(wizard.Screenshot(Shot(4, "receipt-settings")));
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_EQ(wizard.ShownPage(), Page::Summary);
  EXPECT_EQ(wizard.ItemText(IDOK), Text(106));
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_MODEL_NAME), L"Tessaly T80");
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_PORT_NAME), L"LPT1:");
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_MODEL_CAPTION), Text(124));
  // The model has a port monitor to offer.
  EXPECT_TRUE(wizard.PageItemEnabled(Page::Summary, IDC_MONITOR_CHECK));
  EXPECT_TRUE(wizard.PageItemChecked(Page::Summary, IDC_OPTION_CHECK));
  wizard.SetPageText(Page::Summary, IDC_PRINTER_NAME, L"Wizard T80");
  EXPECT_TRUE(wizard.Screenshot(Shot(5, "summary")));

  ASSERT_TRUE(wizard.Click(IDOK));
  // While the worker runs nothing ends the program or moves the wizard.
  EXPECT_FALSE(wizard.ItemEnabled(IDOK));
  EXPECT_FALSE(wizard.ItemEnabled(IDC_BACK));
  EXPECT_FALSE(wizard.ItemEnabled(IDCANCEL));
  EXPECT_TRUE(wizard.Screenshot(Shot(6, "installing")));
  SendMessageW(wizard.Main(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  SendMessageW(wizard.Main(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(wizard.Running());
  ASSERT_TRUE(wizard.WaitForPage(Page::Result, kInstallTime));
  wizard.Settle();

  EXPECT_TRUE(wizard.PageItemVisible(Page::Result, IDC_SUCCESS_PICTURE));
  EXPECT_FALSE(wizard.PageItemVisible(Page::Result, IDC_FAILURE_PICTURE));
  EXPECT_EQ(ResultPageText(wizard), Text(107) + L"\r\n" + Text(109) + L"\r\n\r\n" + Text(128));
  EXPECT_EQ(wizard.ItemText(IDOK), Text(134));
  EXPECT_TRUE(wizard.ItemEnabled(IDC_BACK));
  EXPECT_TRUE(wizard.ItemEnabled(IDCANCEL));
  EXPECT_TRUE(wizard.Screenshot(Shot(7, "result")));

  const unattended::Queue queue = FindQueue(L"Wizard T80");
  ASSERT_TRUE(queue.exists);
  EXPECT_EQ(queue.port, L"LPT1:");
  EXPECT_EQ(queue.driver, L"Tessaly T80");
  EXPECT_EQ(DefaultPrinter(), L"Wizard T80");

  // A further printer starts at the printer page; Exit then ends the program.
  ASSERT_TRUE(wizard.Click(IDOK));
  EXPECT_EQ(wizard.ShownPage(), Page::Printer);
  ASSERT_TRUE(wizard.Click(IDCANCEL));
  EXPECT_EQ(wizard.WaitForExit(20000), 0);
}

TEST_F(Wizard, OneDetectedUsbPrinterOpensOnItsSettings) {
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U")}));
  ASSERT_TRUE(AddSpoolerPort(L"USB001"));
  const std::wstring package = CopyPackage();
  ASSERT_TRUE(wizard.Start(package));
  EXPECT_EQ(wizard.ShownPage(), Page::ReceiptSettings);
  EXPECT_TRUE(wizard.Screenshot(Shot(4, "detected-printer")));
  ASSERT_TRUE(wizard.Click(IDC_BACK));
  ASSERT_EQ(wizard.ShownPage(), Page::Port);
  EXPECT_EQ(wizard.SelectedListEntry(Page::Port, IDC_PORT_LIST), L"USB001");
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_TRUE(wizard.Click(IDOK));
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_MODEL_NAME), L"Tessaly T80");
  ASSERT_NO_FATAL_FAILURE(Install(L"Detected"));
  EXPECT_TRUE(wizard.PageItemVisible(Page::Result, IDC_SUCCESS_PICTURE));
  const unattended::Queue queue = FindQueue(L"Detected");
  ASSERT_TRUE(queue.exists);
  EXPECT_EQ(queue.port, L"USB001");
  EXPECT_EQ(queue.driver, L"Tessaly T80");
}

TEST_F(Wizard, TwoDetectedPrintersInstallTheChosenOneWithItsOwnModel) {
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U"), UsbPrinter(2, "V")}));
  const std::wstring package = CopyPackage();
  ASSERT_TRUE(wizard.Start(package));
  ASSERT_EQ(wizard.ShownPage(), Page::SeveralPrinters);
  EXPECT_EQ(wizard.ListCount(Page::SeveralPrinters, IDC_DETECTED_LIST), 2);
  EXPECT_TRUE(wizard.Screenshot(Shot(3, "several-printers")));
  ASSERT_TRUE(wizard.ChooseListEntry(Page::SeveralPrinters, IDC_DETECTED_LIST, L"USB002,Thermal 58 mm"));
  ASSERT_TRUE(wizard.Click(IDOK));
  EXPECT_EQ(wizard.ShownPage(), Page::ReceiptSettings);
  ASSERT_TRUE(wizard.Click(IDOK));
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_MODEL_NAME), L"Tessaly T58");
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_PORT_NAME), L"USB002");
  // A model without a port monitor offers none.
  EXPECT_FALSE(wizard.PageItemEnabled(Page::Summary, IDC_MONITOR_CHECK));
  EXPECT_FALSE(wizard.PageItemChecked(Page::Summary, IDC_MONITOR_CHECK));
  ASSERT_NO_FATAL_FAILURE(Install(L"Second"));
  const unattended::Queue queue = FindQueue(L"Second");
  ASSERT_TRUE(queue.exists);
  EXPECT_EQ(queue.port, L"USB002");
  EXPECT_EQ(queue.driver, L"Tessaly T58");
}

TEST_F(Wizard, LabelSizeUnderTheMinimumKeepsTheSettingsStep) {
  const std::wstring package = CopyPackage();
  ASSERT_TRUE(wizard.Start(package));
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_NO_FATAL_FAILURE(ChooseModelAndPort(1, L"Tessaly L58", L"COM2:"));
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_EQ(wizard.ShownPage(), Page::LabelSettings);
  const std::wstring widthBefore = PageConfigValue(package, L"Paper", L"Width");
  wizard.SetPageText(Page::LabelSettings, IDC_LABEL_WIDTH, L"40");
  wizard.SetPageText(Page::LabelSettings, IDC_HEIGHT, L"5");
  wizard.PostClick(IDOK);
  const HWND message = wizard.WaitForPopup(10000);
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(Contains(WizardWindow::StaticTexts(message), Text(167)));
  PostMessageW(message, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(wizard.WaitForPage(Page::LabelSettings, 5000));
  wizard.Settle();
  EXPECT_EQ(wizard.WaitForPopup(0), nullptr);
  EXPECT_EQ(PageConfigValue(package, L"Paper", L"Width"), widthBefore);

  wizard.SetPageText(Page::LabelSettings, IDC_HEIGHT, L"30");
  EXPECT_TRUE(wizard.Screenshot(Shot(4, "label-settings")));
  ASSERT_TRUE(wizard.Click(IDOK));
  EXPECT_EQ(wizard.ShownPage(), Page::Summary);
  EXPECT_EQ(PageConfigValue(package, L"Paper", L"Width"), L"320");
  EXPECT_EQ(PageConfigValue(package, L"Paper", L"Height"), L"240");
}

TEST_F(Wizard, ExistingQueueNameFailsWithCodeAndStepAndBackReturnsToTheSettings) {
  const std::wstring package = CopyPackage();
  ASSERT_EQ(unattended::RunSetup(package, LR"(-T P -D "Tessaly T58" -N "Taken" -P COM1:)"), 3);
  ASSERT_TRUE(wizard.Start(package));
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_NO_FATAL_FAILURE(ChooseModelAndPort(0, L"Tessaly T58", L"COM2:"));
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_NO_FATAL_FAILURE(Install(L"Taken"));
  wizard.Settle();
  EXPECT_FALSE(wizard.PageItemVisible(Page::Result, IDC_SUCCESS_PICTURE));
  EXPECT_TRUE(wizard.PageItemVisible(Page::Result, IDC_FAILURE_PICTURE));
  const std::wstring text = ResultPageText(wizard);
  // No system error code for an existing name: -1, named by string 111.
  EXPECT_EQ(text, Text(108) + L"\r\n" + Text(108) + L" [ -1 " + Text(111) + L" ]\r\n\r\n" + Text(128));
  EXPECT_TRUE(wizard.Screenshot(Shot(7, "result-failure")));
  EXPECT_EQ(FindQueue(L"Taken").port, L"COM1:");

  ASSERT_TRUE(wizard.Click(IDC_BACK));
  EXPECT_EQ(wizard.ShownPage(), Page::ReceiptSettings);
  EXPECT_EQ(wizard.ItemText(IDOK), Text(105));
  EXPECT_TRUE(wizard.ItemEnabled(IDC_BACK));
}

TEST_F(Wizard, WithoutTheLanguageLibraryEveryStepStillWorks) {
  const std::wstring package = CopyPackage();
  ASSERT_TRUE(DeleteFileW((package + L"\\Ozmira.dll").c_str()));
  ASSERT_TRUE(wizard.Start(package));
  EXPECT_EQ(wizard.ShownPage(), Page::Hint);
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_NO_FATAL_FAILURE(ChooseModelAndPort(2, L"Tessaly M24", L"COM3:"));
  ASSERT_TRUE(wizard.Click(IDOK));
  EXPECT_EQ(wizard.ShownPage(), Page::ReceiptSettings);
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_NO_FATAL_FAILURE(Install(L"Plain"));
  EXPECT_TRUE(wizard.PageItemVisible(Page::Result, IDC_SUCCESS_PICTURE));
  EXPECT_TRUE(wizard.Screenshot("wizard-7-result-without-texts"));
  EXPECT_EQ(FindQueue(L"Plain").port, L"COM3:");
  ASSERT_TRUE(wizard.Click(IDOK));
  EXPECT_EQ(wizard.ShownPage(), Page::Printer);
}

TEST_F(Wizard, PrinterPluggedInLaterMovesTheWizardToItsSettingsButNotWhileInstalling) {
  const std::wstring package = CopyPackage();
  ASSERT_TRUE(wizard.Start(package));
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_NO_FATAL_FAILURE(ChooseModelAndPort(1, L"Tessaly L58", L"COM2:"));
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U")}));
  SendMessageW(wizard.Main(), WM_DEVICECHANGE, 7, 0);
  wizard.Settle();
  EXPECT_EQ(wizard.ShownPage(), Page::ReceiptSettings);
  EXPECT_EQ(wizard.ItemText(IDOK), Text(105));
  ASSERT_TRUE(wizard.Click(IDOK));
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_MODEL_NAME), L"Tessaly T80");
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_PORT_NAME), L"USB001");
  wizard.SetPageText(Page::Summary, IDC_PRINTER_NAME, L"Plugged");
  ASSERT_TRUE(wizard.Click(IDOK));
  SendMessageW(wizard.Main(), WM_DEVICECHANGE, 7, 0);
  EXPECT_EQ(wizard.ShownPage(), Page::Summary);
  ASSERT_TRUE(wizard.WaitForPage(Page::Result, kInstallTime));
  EXPECT_EQ(FindQueue(L"Plugged").port, L"USB001");
}

}  // namespace
