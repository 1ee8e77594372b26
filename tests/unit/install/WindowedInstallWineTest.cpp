// The worker showing its progress on an install page, from its own thread,
// while it works only from its request: what happens on the page meanwhile
// does not reach it.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>

#include "InstallFixture.h"
#include "TestEnvironment.h"
#include "res/resource.h"

using namespace installtest;

namespace {

// A stand-in install page with the three controls the worker uses. Every step
// of the progress bar is recorded, and onStep runs while the worker waits.
class TestPage {
 public:
  TestPage(const wchar_t* printerName, bool monitorChecked) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    page_ = CreateWindowExW(0, L"STATIC", L"install", WS_OVERLAPPED, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    name_ = Child(L"EDIT", printerName, ES_AUTOHSCROLL, IDC_PRINTER_NAME);
    progress_ = Child(PROGRESS_CLASSW, L"", 0, IDC_PROGRESS);
    monitor_ = Child(L"BUTTON", L"monitor", BS_AUTOCHECKBOX, IDC_MONITOR_CHECK);
    SendMessageW(progress_, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessageW(progress_, PBM_SETSTEP, 20, 0);
    SendMessageW(monitor_, BM_SETCHECK, monitorChecked ? BST_CHECKED : BST_UNCHECKED, 0);
    SetWindowLongPtrW(progress_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    progressProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(progress_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ProgressProc)));
  }
  ~TestPage() { DestroyWindow(page_); }
  TestPage(const TestPage&) = delete;
  TestPage& operator=(const TestPage&) = delete;

  HWND Window() const { return page_; }
  void CheckMonitor() { SendMessageW(monitor_, BM_SETCHECK, BST_CHECKED, 0); }
  bool NameEnabled() const { return IsWindowEnabled(name_) != FALSE; }

  std::vector<int> positions;       // after each step of the bar
  std::vector<bool> nameEnabled;    // the name box as each step found it
  std::function<void()> onStep;

 private:
  HWND Child(const wchar_t* cls, const wchar_t* text, DWORD style, int id) {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 20, page_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }

  static LRESULT CALLBACK ProgressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TestPage*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const LRESULT result = CallWindowProcW(self->progressProc_, window, message, wParam, lParam);
    if (message == PBM_STEPIT) {
      self->positions.push_back(static_cast<int>(SendMessageW(window, PBM_GETPOS, 0, 0)));
      self->nameEnabled.push_back(self->NameEnabled());
      if (self->onStep) self->onStep();
    }
    return result;
  }

  HWND page_, name_, progress_, monitor_;
  WNDPROC progressProc_;
};

const std::vector<int> kFullProgress = {20, 40, 60, 80, 100};

}  // namespace

// Runs before any monitor is registered in this prefix: an already registered
// one is no failure.
TEST(WindowedInstallation, AMonitorTheSpoolerRefusesStopsAtStepTwo) {
  // The stand-in is no monitor module: the spooler cannot load it.
  const std::wstring package = MakePackage(L"winbad", {L"winbad.GPD"}, {L"winbaddrv.dll", L"winbad.dll"});
  const auto model = MakeModel(L"winbad model", L"winbad.GPD", L"", L"winbaddrv.dll", L"winbad.dll");
  InstallCase selection(package, model.get(), L"LPT1:", L"winbad queue", true);
  TestPage page(L"winbad queue", true);
  RecordingHost host(page.Window());

  const std::vector<ResultMessage> results = host.Run(selection.request);

  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].lParam, 2);
  EXPECT_NE(results[0].wParam, 0u);
  EXPECT_EQ(host.ResultFlag, 0);
  RecordProperty("refused_monitor_error", static_cast<int>(results[0].wParam));
  ASSERT_FALSE(host.log.empty());
  EXPECT_EQ(host.log.back().rfind(L"Step 2 (monitor) failed: error ", 0), 0u) << host.log.back();
  // No driver names a monitor that does not exist.
  EXPECT_FALSE(ReadDriver(L"winbad model").exists);
  EXPECT_FALSE(ReadQueue(L"winbad queue").exists);
  EXPECT_FALSE(FileExists(DriverDirectory() + L"\\winbad.GPD"));
}

TEST(WindowedInstallation, TheRequestedMonitorIsStagedAndNamedInTheDriver) {
  const std::wstring package = MakePackage(L"winmon", {L"winmon.GPD"}, {L"winmondrv.dll"});
  // A monitor the spooler accepts stands in for the PJL monitor.
  ASSERT_TRUE(CopyFileW((testenv::ProgramDir() + L"\\faketcpmonitor.dll").c_str(),
                        (package + L"\\amd64\\winmon.dll").c_str(), FALSE));
  const auto model = MakeModel(L"winmon model", L"winmon.GPD", L"", L"winmondrv.dll", L"winmon.dll");
  InstallCase selection(package, model.get(), L"LPT1:", L"winmon queue", true);
  // The page's boxes say otherwise: the request alone counts.
  TestPage page(L"not this name", false);
  RecordingHost host(page.Window());

  const std::vector<ResultMessage> results = host.Run(selection.request);

  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].wParam, 0u);
  EXPECT_EQ(results[0].lParam, 6);
  EXPECT_EQ(host.ResultFlag, 1);
  EXPECT_EQ(page.positions, kFullProgress);
  // Disabled right after the first step and left so for the main dialog.
  EXPECT_EQ(page.nameEnabled, (std::vector<bool>{true, false, false, false, false}));
  EXPECT_FALSE(page.NameEnabled());
  EXPECT_EQ(FileText(SystemDir() + L"\\winmon.dll"), FileText(package + L"\\amd64\\winmon.dll"));
  EXPECT_EQ(ReadDriver(L"winmon model").monitor, L"Varnel PJL Monitor");
  EXPECT_EQ(ReadQueue(L"winmon queue").port, L"LPT1:");
  EXPECT_FALSE(ReadQueue(L"not this name").exists);
  EXPECT_EQ(DefaultPrinter(), L"winmon queue");

  // A second printer of a model with that monitor: already registered is no
  // failure. (Its DLL is loaded now, so the copy meets a locked file.)
  const auto again = MakeModel(L"winmon again", L"winmon.GPD", L"", L"winmondrv.dll", L"winmon.dll");
  InstallCase second(package, again.get(), L"LPT2:", L"winmon again queue", true);
  RecordingHost secondHost;
  const std::vector<ResultMessage> secondResults = secondHost.Run(second.request);
  ASSERT_EQ(secondResults.size(), 1u);
  EXPECT_EQ(secondResults[0].wParam, 0u);
  EXPECT_EQ(secondResults[0].lParam, 6);
  EXPECT_EQ(ReadDriver(L"winmon again").monitor, L"Varnel PJL Monitor");
}

TEST(WindowedInstallation, WithoutTheMonitorNoneIsInstalled) {
  const std::wstring package = MakePackage(L"winplain", {L"winplain.GPD"}, {L"winplaindrv.dll", L"winplain.dll"});
  const auto model = MakeModel(L"winplain model", L"winplain.GPD", L"", L"winplaindrv.dll", L"winplain.dll");
  InstallCase selection(package, model.get(), L"LPT2:", L"winplain queue", false);
  TestPage page(L"winplain queue", true);
  RecordingHost host(page.Window());

  const std::vector<ResultMessage> results = host.Run(selection.request);

  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].lParam, 6);
  EXPECT_EQ(page.positions, kFullProgress);
  EXPECT_FALSE(FileExists(SystemDir() + L"\\winplain.dll"));
  const DriverState driver = ReadDriver(L"winplain model");
  ASSERT_TRUE(driver.exists);
  EXPECT_EQ(driver.monitor, L"");
}

TEST(WindowedInstallation, ChangesOnThePageDuringTheInstallationDoNotReachIt) {
  const std::wstring package = MakePackage(L"winlate", {L"winlate.GPD"}, {L"winlatedrv.dll", L"winlate.dll"});
  const auto model = MakeModel(L"winlate model", L"winlate.GPD", L"", L"winlatedrv.dll", L"winlate.dll");
  InstallCase selection(package, model.get(), L"LPT3:", L"winlate queue", false);
  TestPage page(L"winlate queue", false);
  // After step 1, while the worker pauses: the monitor box is ticked and the
  // name changed, as a user could before the page locked them.
  page.onStep = [&page] {
    if (page.positions.size() == 1) {
      page.CheckMonitor();
      SetDlgItemTextW(page.Window(), IDC_PRINTER_NAME, L"winlate renamed");
    }
  };
  RecordingHost host(page.Window());

  const std::vector<ResultMessage> results = host.Run(selection.request);

  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].lParam, 6);
  EXPECT_EQ(host.ResultFlag, 1);
  EXPECT_EQ(page.positions, kFullProgress);
  EXPECT_FALSE(FileExists(SystemDir() + L"\\winlate.dll"));
  EXPECT_EQ(ReadDriver(L"winlate model").monitor, L"");
  EXPECT_TRUE(ReadQueue(L"winlate queue").exists);
  EXPECT_FALSE(ReadQueue(L"winlate renamed").exists);
}

TEST(WindowedInstallation, AMonitorFileThatCannotBeCopiedStopsAtStepOne) {
  const std::wstring package = MakePackage(L"winnomon", {L"winnomon.GPD"}, {L"winnomondrv.dll"});
  const auto model = MakeModel(L"winnomon model", L"winnomon.GPD", L"", L"winnomondrv.dll", L"winnomon.dll");
  InstallCase selection(package, model.get(), L"LPT1:", L"winnomon queue", true);
  TestPage page(L"winnomon queue", true);
  RecordingHost host(page.Window());

  const std::vector<ResultMessage> results = host.Run(selection.request);

  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].lParam, 1);
  EXPECT_EQ(results[0].wParam, static_cast<WPARAM>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(page.positions.empty());
  EXPECT_TRUE(page.NameEnabled());
}

TEST(WindowedInstallation, WithoutTheDefaultChoiceThePreviousDefaultStays) {
  const std::wstring package = MakePackage(L"windef", {L"windef.GPD"}, {L"windefdrv.dll"});
  const auto model = MakeModel(L"windef model", L"windef.GPD", L"", L"windefdrv.dll", L"");
  {
    InstallCase selection(package, model.get(), L"LPT1:", L"windef first");
    RecordingHost host;
    ASSERT_EQ(host.Run(selection.request).size(), 1u);
    ASSERT_EQ(DefaultPrinter(), L"windef first");
  }
  InstallCase selection(package, model.get(), L"LPT2:", L"windef second", false, false);
  RecordingHost host;
  const std::vector<ResultMessage> results = host.Run(selection.request);

  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].lParam, 6);
  EXPECT_TRUE(ReadQueue(L"windef second").exists);
  EXPECT_EQ(DefaultPrinter(), L"windef first");
}
