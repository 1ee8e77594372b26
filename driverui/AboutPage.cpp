/*
 * Builds the About page of the printer properties and answers its buttons: AboutPageDescription
 * fills the page layout with this module's dialog template and AboutPageProc, which shows a
 * calibration message box when the calibrate button is clicked.
 */
#include "AboutPage.h"

#include "PluginModule.h"
#include "res/resource.h"

namespace {

constexpr int kTextChars = 260;

// Calibration is this message alone: nothing goes to the printer, nothing is stored.
void ShowCalibration(HWND page) {
  const HINSTANCE instance = PluginInstance();
  wchar_t caption[kTextChars] = L"";
  wchar_t text[kTextChars] = L"";
  LoadStringW(instance, IDS_PLUGIN_CALLER, caption, kTextChars);
  LoadStringW(instance, IDS_CALIBRATED, text, kTextChars);
  MessageBoxW(page, text, caption, MB_OK);
}

}  // namespace

INT_PTR CALLBACK AboutPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  // Only button clicks count as handled (TRUE); every other message returns FALSE so default
  // dialog handling applies.
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  if (LOWORD(wParam) == IDC_CALIBRATE) ShowCalibration(page);
  return TRUE;
}

AboutPageSheet AboutPageDescription(HINSTANCE instance) {
  AboutPageSheet sheet{};
  // dwSize covers the whole AboutPageSheet, header-bitmap field included, which stays zero from
  // value initialisation.
  sheet.page.dwSize = sizeof sheet;
  sheet.page.hInstance = instance;
  sheet.page.pszTemplate = MAKEINTRESOURCEW(IDD_ABOUT);
  sheet.page.pfnDlgProc = AboutPageProc;
  return sheet;
}
