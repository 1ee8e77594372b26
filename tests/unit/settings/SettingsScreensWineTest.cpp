// Shows both settings pages as a user first sees them and photographs them,
// in the language the wrapper script chose.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "Screenshot.h"
#include "TestEnvironment.h"
#include "app/InstallerContext.h"
#include "app/Selection.h"
#include "settings/SetDlg.h"
#include "settings/SetLabelDlg.h"

namespace {

// Fits the host to the page, shows both and takes the picture.
bool Photograph(HWND host, const CDialogEx& page, const std::string& name) {
  RECT pageRect;
  GetWindowRect(page.GetSafeHwnd(), &pageRect);
  SetWindowPos(host, HWND_TOP, 0, 0, pageRect.right - pageRect.left, pageRect.bottom - pageRect.top,
               SWP_SHOWWINDOW);
  page.Show(true);
  const bool taken = testenv::CaptureWindow(host, false, testenv::Variable("TESSALY_SCREENS"), name);
  page.Show(false);
  return taken;
}

}  // namespace

TEST(SettingsScreens, BothPagesPhotographed) {
  const std::string language = testenv::Variable("TESSALY_SCREEN_LANGUAGE");
  ASSERT_FALSE(language.empty()) << "run through the screens script";
  ASSERT_FALSE(testenv::Variable("TESSALY_SCREENS").empty());
  LanguageModule = LoadLibraryW((testenv::ProgramDir() + L"\\Ozmira.dll").c_str());
  ASSERT_NE(LanguageModule, nullptr);
  StringLanguage = language == "zh" ? 2052 : 1033;
  const std::string suffix = language;
  SetCurrentDirectoryW(testenv::MakeScratchDir(L"screens").c_str());

  HWND host = CreateWindowExW(0, L"STATIC", L"Settings", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(host, nullptr);
  // A receipt model with a cutter, as the page shows it when none is stored.
  PrinterModel model;
  model.Cut = true;
  Selection selection;
  selection.Model = &model;
  CSetDlg receipt(selection);
  ASSERT_TRUE(receipt.Create(host));
  receipt.RefreshPage();
  EXPECT_TRUE(Photograph(host, receipt, "settings-receipt-" + suffix));

  CSetLabelDlg label(selection);
  ASSERT_TRUE(label.Create(host));
  label.ResetPage();
  EXPECT_TRUE(Photograph(host, label, "settings-label-" + suffix));
  DestroyWindow(host);
}
