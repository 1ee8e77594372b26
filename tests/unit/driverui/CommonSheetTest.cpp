// The printer properties shown by the platform's own common property-sheet
// library, with the library's calls forwarded to the plug-in the way the
// driver core forwards them. (Wine's library does not take tree-view pages,
// so the plug-in's document page is checked with the recording sheet only.)
#include <gtest/gtest.h>

#include "PluginHost.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

IPrintOemUI* sheetPlugin = nullptr;
std::vector<WORD> reasonsSeen;
std::vector<std::wstring> tabsSeen;

LONG CALLBACK ForwardToPlugin(PPROPSHEETUI_INFO info, LPARAM lParam) {
  reasonsSeen.push_back(info->Reason);
  return SUCCEEDED(sheetPlugin->DevicePropertySheets(info, lParam)) ? 1 : -1;
}

// Reads the tabs of the sheet when it comes up, then cancels it.
LRESULT CALLBACK ReadAndCancelSheet(int code, WPARAM wParam, LPARAM lParam) {
  const HWND sheet = reinterpret_cast<HWND>(wParam);
  const HWND tabs = code == HCBT_ACTIVATE ? reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0)) : nullptr;
  if (tabs && tabsSeen.empty()) {
    const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      wchar_t text[260] = L"";
      TCITEMW tab{};
      tab.mask = TCIF_TEXT;
      tab.pszText = text;
      tab.cchTextMax = 260;
      SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&tab));
      tabsSeen.push_back(text);
    }
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TEST(CommonSheet, PrinterPropertiesCarryTheAboutPage) {
  sheetPlugin = host::CreatePlugin();
  ASSERT_NE(sheetPlugin, nullptr);
  reasonsSeen.clear();
  tabsSeen.clear();
  const HHOOK hook = SetWindowsHookExW(WH_CBT, ReadAndCancelSheet, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  DWORD result = 0;
  // Bound at run time: the 32-bit toolchain has no import library for it, and
  // its PFNPROPSHEETUI lacks the CALLBACK convention the library calls with
  // (the two agree on 64-bit, where this test runs).
  using CommonSheetFn = LONG(WINAPI*)(HWND, PFNPROPSHEETUI, LPARAM, LPDWORD);
  const auto commonSheet = reinterpret_cast<CommonSheetFn>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryW(L"compstui.dll"), "CommonPropertySheetUIW")));
  ASSERT_NE(commonSheet, nullptr);
  const LONG shown = commonSheet(nullptr, reinterpret_cast<PFNPROPSHEETUI>(ForwardToPlugin), 0, &result);
  UnhookWindowsHookEx(hook);
  EXPECT_GT(shown, 0);
  ASSERT_EQ(tabsSeen.size(), 1u);
  EXPECT_EQ(tabsSeen[0], L"About");
  ASSERT_FALSE(reasonsSeen.empty());
  EXPECT_NE(std::find(reasonsSeen.begin(), reasonsSeen.end(), PROPSHEETUI_REASON_INIT), reasonsSeen.end());
  EXPECT_EQ(reasonsSeen.back(), PROPSHEETUI_REASON_DESTROY);
  EXPECT_EQ(sheetPlugin->Release(), 0u);
}
