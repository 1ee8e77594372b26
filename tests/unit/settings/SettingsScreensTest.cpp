// Shows both settings pages as a user first sees them and has the wrapper
// script photograph them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "TestEnvironment.h"
#include "app/InstallerContext.h"
#include "settings/SetDlg.h"
#include "settings/SetLabelDlg.h"

namespace {

// Drains every message queued for this thread without blocking, so the host and page can paint and
// answer while the test waits.
void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// A path counts as present whenever its attributes can be read, so a directory of that name counts
// too.
bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Fits the host to the page, shows both and waits until the script has the picture.
bool Photograph(HWND host, const CDialogEx& page, const std::wstring& name) {
  RECT pageRect;
  GetWindowRect(page.GetSafeHwnd(), &pageRect);
  // The host takes the page's outer size at the screen origin, so the geometry sent to the script
  // frames just the page.
  SetWindowPos(host, HWND_TOP, 0, 0, pageRect.right - pageRect.left, pageRect.bottom - pageRect.top,
               SWP_SHOWWINDOW);
  page.Show(true);
  RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // About one second of pumping lets the page finish painting before the script is told to take
  // the picture.
  for (int i = 0; i < 20; ++i) {
    PumpMessages();
    Sleep(50);
  }
  RECT rect;
  GetWindowRect(host, &rect);
  const std::wstring dir = testenv::WindowsPathOf(testenv::Variable("TESSALY_SCREEN_DIR"));
  const std::string geometry = std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
                               std::to_string(rect.right - rect.left) + " " + std::to_string(rect.bottom - rect.top) +
                               "\n";
  const std::wstring ready = dir + L"\\" + name + L".ready";
  // Writing under a .tmp name and then renaming means the script never reads a half-written .ready
  // file; its one line is "left top width height".
  if (!testenv::WriteFileBytes(ready + L".tmp", geometry) || !MoveFileW((ready + L".tmp").c_str(), ready.c_str()))
    return false;
  // Polls up to 600 times at 50 ms, about 30 seconds, for the script's .done file, pumping
  // meanwhile; on time-out the page stays shown and false is returned.
  for (int waited = 0; waited < 600; ++waited) {
    if (FileExists(dir + L"\\" + name + L".done")) {
      page.Show(false);
      return true;
    }
    PumpMessages();
    Sleep(50);
  }
  return false;
}

}  // namespace

TEST(SettingsScreens, BothPagesPhotographed) {
  const std::string language = testenv::Variable("TESSALY_SCREEN_LANGUAGE");
  ASSERT_FALSE(language.empty()) << "run through the screens script";
  ASSERT_FALSE(testenv::Variable("TESSALY_SCREEN_DIR").empty());
  LanguageModule = LoadLibraryW((testenv::ProgramDir() + L"\\Ozmira.dll").c_str());
  ASSERT_NE(LanguageModule, nullptr);
  // 2052 when the script asks for zh, 1033 for any other language.
  StringLanguage = language == "zh" ? 2052 : 1033;
  // Widening byte by byte keeps ASCII language codes intact, which is all the file-name suffix
  // needs.
  const std::wstring suffix(language.begin(), language.end());
  SetCurrentDirectoryW(testenv::MakeScratchDir(L"screens").c_str());

  // A bare STATIC popup parents both pages; its 100 by 100 size is replaced by each page's size in
  // Photograph.
  HWND host = CreateWindowExW(0, L"STATIC", L"Settings", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(host, nullptr);
  CSetDlg receipt;
  ASSERT_TRUE(receipt.Create(host));
  // The flag is set before RefreshPage so the picture shows the page with the cutter on.
  receipt.m_bCutter = 1;
  receipt.RefreshPage();
  EXPECT_TRUE(Photograph(host, receipt, L"settings-receipt-" + suffix));

  CSetLabelDlg label;
  ASSERT_TRUE(label.Create(host));
  label.ResetPage();
  EXPECT_TRUE(Photograph(host, label, L"settings-label-" + suffix));
  DestroyWindow(host);
}
