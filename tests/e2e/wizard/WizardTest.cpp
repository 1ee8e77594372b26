// The wizard of Setup.exe driven from outside, each case in a fresh prefix
// with a copy of the package. Emulators U and V answer "TM80" and "T58".
// Pictures of every step go to the build's screens folder in the language of
// the run (scripts/screens copies them to docs/screens). Every case ends the
// wizard as a user does, with Exit, so that its way out runs too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <tuple>

#include "FakePrinters.h"
#include "TestEnvironment.h"
#include "UnattendedRun.h"
#include "WizardWindow.h"
#include "common/win32/Handles.h"
#include "app/InstallerContext.h"
#include "app/LanguageChoice.h"
#include "app/LanguageString.h"
#include "res/resource.h"

namespace {

using unattended::DefaultPrinter;
using unattended::FindQueue;
using unattended::UsbPrinter;
using wizard::Page;
using wizard::WizardWindow;

// The sample package with a monitor module that the spooler accepts in place
// of its stand-in file, so that the port monitor the summary offers (and
// ticks) installs.
std::wstring CopyPackage() {
  const std::wstring package = unattended::CopyPackage();
  EXPECT_TRUE(CopyFileW((testenv::ProgramDir() + L"\\faketcpmonitor.dll").c_str(),
                        (package + L"\\amd64\\VarnelPJL.dll").c_str(), FALSE));
  return package;
}

constexpr DWORD kInstallTime = 60000;
constexpr DWORD kExitTime = 20000;
// What the USB detection sends each printer it asks.
constexpr char kIdentityRequest[] = "\x1d\x49\x41";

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

std::wstring PageConfigPath(const std::wstring& package) { return package + L"\\config\\pageconfig.dat"; }

std::wstring PageConfigValue(const std::wstring& package, const wchar_t* section, const wchar_t* key) {
  wchar_t value[64] = {};
  GetPrivateProfileStringW(section, key, L"", value, 64, PageConfigPath(package).c_str());
  return value;
}

// How often the printer has been asked who it is.
std::size_t IdentityRequests(const std::string& printer) {
  const std::string record = fakes::PrinterRecord(printer);
  std::size_t count = 0;
  for (std::size_t at = record.find(kIdentityRequest); at != std::string::npos;
       at = record.find(kIdentityRequest, at + 1))
    ++count;
  return count;
}

// Tells the wizard that devices changed, as Windows does, and waits until the
// detection it starts has asked the printer and the wizard has dealt with it.
void ReportDeviceChange(const WizardWindow& wizard, const std::string& printer) {
  const std::size_t asked = IdentityRequests(printer);
  PostMessageW(wizard.Main(), WM_DEVICECHANGE, 7, 0);
  for (int i = 0; i < 100 && IdentityRequests(printer) == asked; ++i) Sleep(100);
  Sleep(1000);
  wizard.Settle();
}

// Windows' USB monitor lists a port for every attached USB printer; Wine has
// none, so the port goes where the local monitor keeps its ports.
bool AddSpoolerPort(const wchar_t* name) {
  win32::RegistryKey ports;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Ports", 0, KEY_SET_VALUE,
                    ports.put()) != ERROR_SUCCESS)
    return false;
  return RegSetValueExW(ports.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t)) ==
         ERROR_SUCCESS;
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
    ASSERT_NO_FATAL_FAILURE(InstallAsShown());
  }

  // On the summary page: installs under the name it offers.
  void InstallAsShown() {
    ASSERT_EQ(wizard.ShownPage(), Page::Summary);
    ASSERT_TRUE(wizard.Click(IDOK));
    ASSERT_TRUE(wizard.WaitForPage(Page::Result, kInstallTime));
    // The result page shows its face when it paints.
    wizard.Settle();
  }

  // Next brings a message box with text; once it is answered, the wizard is
  // still on page and no other message follows.
  void NextIsRefusedWith(const std::wstring& text, Page page) {
    wizard.PostClick(IDOK);
    const HWND message = wizard.WaitForPopup(10000);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(Contains(WizardWindow::StaticTexts(message), text));
    PostMessageW(message, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(wizard.WaitForPage(page, 5000));
    wizard.Settle();
    EXPECT_EQ(wizard.WaitForPopup(0), nullptr);
    EXPECT_EQ(wizard.ShownPage(), page);
  }

  // The user's way out; killing the program is the window's last resort.
  void TearDown() override {
    if (wizard.Running()) {
      EXPECT_EQ(wizard.Exit(kExitTime), 0) << "Exit did not end the wizard";
    }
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
  // Settings stored earlier, which a visit of the receipt page must keep.
  const std::wstring config = PageConfigPath(package);
  for (const auto& [section, key, value] : {std::tuple{L"Feed", L"Before", L"5"}, std::tuple{L"Feed", L"After", L"-2"},
                                            std::tuple{L"Peripheral", L"Cut", L"0"},
                                            std::tuple{L"Paper", L"Height", L"12.5"}})
    ASSERT_TRUE(WritePrivateProfileStringW(section, key, value, config.c_str()));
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
  EXPECT_EQ(wizard.PageText(Page::ReceiptSettings, IDC_FEED_BEFORE), L"5");
  EXPECT_EQ(wizard.PageText(Page::ReceiptSettings, IDC_HEIGHT), L"12.5");
  EXPECT_TRUE(wizard.Screenshot(Shot(4, "receipt-settings")));
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_EQ(wizard.ShownPage(), Page::Summary);
  EXPECT_EQ(PageConfigValue(package, L"Feed", L"Before"), L"5");
  EXPECT_EQ(PageConfigValue(package, L"Feed", L"After"), L"-2");
  EXPECT_EQ(PageConfigValue(package, L"Peripheral", L"Cut"), L"0");
  EXPECT_EQ(PageConfigValue(package, L"Paper", L"Height"), L"12.5");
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
  // While the worker runs nothing ends the program, moves the wizard or
  // changes what is being installed.
  EXPECT_FALSE(wizard.ItemEnabled(IDOK));
  EXPECT_FALSE(wizard.ItemEnabled(IDC_BACK));
  EXPECT_FALSE(wizard.ItemEnabled(IDCANCEL));
  for (int id : {IDC_MONITOR_CHECK, IDC_OPTION_CHECK, IDC_PRINTER_NAME})
    EXPECT_FALSE(wizard.PageItemEnabled(Page::Summary, id)) << id;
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
  EXPECT_TRUE(wizard.PageItemEnabled(Page::Summary, IDC_MONITOR_CHECK));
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
  EXPECT_EQ(wizard.WaitForExit(kExitTime), 0);
}

TEST_F(Wizard, OneDetectedUsbPrinterOpensOnItsSettingsAndInstallsUnderItsName) {
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U")}));
  ASSERT_TRUE(AddSpoolerPort(L"USB001"));
  const std::wstring package = CopyPackage();
  ASSERT_TRUE(wizard.Start(package));
  EXPECT_EQ(wizard.ShownPage(), Page::ReceiptSettings);
  EXPECT_TRUE(wizard.Screenshot(Shot(4, "detected-printer")));

  // Another device (a mouse, a stick): the printer was there before, so the
  // page and what the user typed stay.
  wizard.SetPageText(Page::ReceiptSettings, IDC_FEED_BEFORE, L"7");
  ReportDeviceChange(wizard, "U");
  EXPECT_EQ(wizard.ShownPage(), Page::ReceiptSettings);
  EXPECT_EQ(wizard.PageText(Page::ReceiptSettings, IDC_FEED_BEFORE), L"7");

  ASSERT_TRUE(wizard.Click(IDC_BACK));
  ASSERT_EQ(wizard.ShownPage(), Page::Port);
  EXPECT_EQ(wizard.SelectedListEntry(Page::Port, IDC_PORT_LIST), L"USB001");
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_TRUE(wizard.Click(IDOK));
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_MODEL_NAME), L"Tessaly T80");
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_PRINTER_NAME), L"Tessaly T80") << "the detected model's name";
  ASSERT_NO_FATAL_FAILURE(InstallAsShown());
  EXPECT_TRUE(wizard.PageItemVisible(Page::Result, IDC_SUCCESS_PICTURE));
  const unattended::Queue queue = FindQueue(L"Tessaly T80");
  ASSERT_TRUE(queue.exists);
  EXPECT_EQ(queue.port, L"USB001");
  EXPECT_EQ(queue.driver, L"Tessaly T80");

  // After the installation, too, another device changes nothing.
  ReportDeviceChange(wizard, "U");
  EXPECT_EQ(wizard.ShownPage(), Page::Result);

  // A further printer: Continue shows the selection, and the name offered is
  // free, so the second installation with the names offered succeeds too.
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_EQ(wizard.ShownPage(), Page::Printer);
  EXPECT_EQ(wizard.SelectedListEntry(Page::Printer, IDC_MODEL_LIST), L"Tessaly T80");
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_EQ(wizard.ShownPage(), Page::Port);
  EXPECT_EQ(wizard.SelectedListEntry(Page::Port, IDC_PORT_LIST), L"USB001");
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_TRUE(wizard.Click(IDOK));
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_PRINTER_NAME), L"Tessaly T80 (2)");
  ASSERT_NO_FATAL_FAILURE(InstallAsShown());
  EXPECT_TRUE(wizard.PageItemVisible(Page::Result, IDC_SUCCESS_PICTURE));
  EXPECT_EQ(FindQueue(L"Tessaly T80 (2)").port, L"USB001");
}

TEST_F(Wizard, TwoDetectedPrintersInstallTheChosenOneWithItsOwnModel) {
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U"), UsbPrinter(2, "V")}));
  const std::wstring package = CopyPackage();
  ASSERT_TRUE(wizard.Start(package));
  ASSERT_EQ(wizard.ShownPage(), Page::SeveralPrinters);
  EXPECT_EQ(wizard.ListCount(Page::SeveralPrinters, IDC_DETECTED_LIST), 2);
  EXPECT_TRUE(wizard.PageItemInsidePage(Page::SeveralPrinters, IDC_TEST_PRINT)) << "the Test button is cut off";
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
  ASSERT_NO_FATAL_FAILURE(NextIsRefusedWith(Text(167), Page::LabelSettings));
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
  const std::wstring log = unattended::UseScratchLog();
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

  // Again under another name, without the default-printer box: the user's
  // default printer stays.
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_EQ(wizard.ShownPage(), Page::Summary);
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_PRINTER_NAME), L"Taken") << "the name the user typed stays";
  ASSERT_EQ(DefaultPrinter(), L"Taken");
  wizard.ClickPageButton(Page::Summary, IDC_OPTION_CHECK);
  EXPECT_FALSE(wizard.PageItemChecked(Page::Summary, IDC_OPTION_CHECK));
  ASSERT_NO_FATAL_FAILURE(Install(L"Not default"));
  EXPECT_TRUE(wizard.PageItemVisible(Page::Result, IDC_SUCCESS_PICTURE));
  EXPECT_EQ(FindQueue(L"Not default").port, L"COM2:");
  EXPECT_EQ(DefaultPrinter(), L"Taken");

  // The wizard's run in the log: both installations, each step's outcome.
  EXPECT_EQ(wizard.Exit(kExitTime), 0);
  const std::vector<std::string> messages = unattended::LogMessages(log);
  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages.front().rfind("Setup started: ", 0), 0u);
  EXPECT_EQ(messages[2], "Wizard opened");
  const auto count = [&messages](const std::string& wanted) {
    return std::count_if(messages.begin(), messages.end(),
                         [&wanted](const std::string& message) { return message.rfind(wanted, 0) == 0; });
  };
  EXPECT_EQ(count("Wizard: port COM2: (chosen in the wizard)"), 2);
  EXPECT_EQ(count("USB detection: no USB printer found"), 1);
  EXPECT_EQ(count("Step 0 (printer name) failed: error -1: "), 1);
  EXPECT_EQ(count("Step 5 (queue) done"), 1);
  EXPECT_EQ(count("Step 6 (default printer) skipped"), 1);
  EXPECT_EQ(messages.back(), "Exit code 0");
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

TEST_F(Wizard, AGroupOfAHundredAndFourModelsListsTheLastOne) {
  const std::wstring package = CopyPackage();
  ASSERT_EQ(unattended::AddReceiptModels(package, 100), L"Tessaly R100");
  ASSERT_TRUE(wizard.Start(package));
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_EQ(wizard.ShownPage(), Page::Printer);
  EXPECT_EQ(wizard.ListCount(Page::Printer, IDC_MODEL_LIST), 104);
  ASSERT_NO_FATAL_FAILURE(ChooseModelAndPort(0, L"Tessaly R100", L"COM3:"));
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_TRUE(wizard.Click(IDOK));
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_MODEL_NAME), L"Tessaly R100");
}

TEST_F(Wizard, AnEmptyCatalogueStopsAtThePrinterPageWithAMessage) {
  const std::wstring package = CopyPackage();
  ASSERT_TRUE(WritePrivateProfileStringW(L"SPECIAL", L"Type", L"", (package + L"\\drivers.ini").c_str()));
  ASSERT_TRUE(wizard.Start(package));
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_EQ(wizard.ShownPage(), Page::Printer);
  EXPECT_EQ(wizard.ListCount(Page::Printer, IDC_MODEL_LIST), 0);
  ASSERT_NO_FATAL_FAILURE(NextIsRefusedWith(Text(179), Page::Printer));
}

TEST_F(Wizard, PrinterPluggedInLaterMovesTheWizardToItsSettingsButNotWhileInstalling) {
  const std::wstring package = CopyPackage();
  ASSERT_TRUE(wizard.Start(package));
  ASSERT_TRUE(wizard.Click(IDOK));
  ASSERT_NO_FATAL_FAILURE(ChooseModelAndPort(1, L"Tessaly L58", L"COM2:"));
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U")}));
  PostMessageW(wizard.Main(), WM_DEVICECHANGE, 7, 0);
  ASSERT_TRUE(wizard.WaitForPage(Page::ReceiptSettings, 20000));
  wizard.Settle();
  EXPECT_EQ(wizard.ItemText(IDOK), Text(105));
  ASSERT_TRUE(wizard.Click(IDOK));
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_MODEL_NAME), L"Tessaly T80");
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_PORT_NAME), L"USB001");
  EXPECT_EQ(wizard.PageText(Page::Summary, IDC_PRINTER_NAME), L"Tessaly T80");
  wizard.SetPageText(Page::Summary, IDC_PRINTER_NAME, L"Plugged");
  ASSERT_TRUE(wizard.Click(IDOK));
  SendMessageW(wizard.Main(), WM_DEVICECHANGE, 7, 0);
  EXPECT_EQ(wizard.ShownPage(), Page::Summary);
  ASSERT_TRUE(wizard.WaitForPage(Page::Result, kInstallTime));
  EXPECT_EQ(FindQueue(L"Plugged").port, L"USB001");
}

TEST_F(Wizard, TheWizardAnswersAndEndsWhileASilentPrinterIsAskedAgain) {
  ASSERT_TRUE(fakes::PlugIn({UsbPrinter(1, "U")}));
  ASSERT_TRUE(fakes::TellPrinter("U", "silent"));
  const std::wstring package = CopyPackage();
  ASSERT_TRUE(wizard.Start(package));
  EXPECT_EQ(wizard.ShownPage(), Page::Hint);
  const std::size_t asked = IdentityRequests("U");
  PostMessageW(wizard.Main(), WM_DEVICECHANGE, 7, 0);
  // The silent printer is asked again and again; meanwhile the window
  // answers (and so paints) at once, and Exit ends the program.
  for (int i = 0; i < 100 && IdentityRequests("U") < asked + 2; ++i) Sleep(100);
  ASSERT_GE(IdentityRequests("U"), asked + 2);
  DWORD_PTR ignored = 0;
  EXPECT_NE(SendMessageTimeoutW(wizard.Main(), WM_NULL, 0, 0, SMTO_BLOCK, 2000, &ignored), 0);
  EXPECT_NE(RedrawWindow(wizard.Main(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN), 0);
  EXPECT_EQ(wizard.ShownPage(), Page::Hint);
  ASSERT_TRUE(wizard.Click(IDCANCEL));
  EXPECT_EQ(wizard.WaitForExit(kExitTime), 0);
}

}  // namespace
