#include "app/TessalyApp.h"

#include <commctrl.h>

#include "app/InstallerContext.h"
#include "app/LanguageChoice.h"

CTessalyApp::CTessalyApp() { RestartManagerSupportFlags = kRestartManagerRestart; }

BOOL CTessalyApp::InitInstance() {
  INITCOMMONCONTROLSEX icc = {8, 0xFF};
  InitCommonControlsEx(&icc);
  SetRegistryKey(L"应用程序向导生成的本地应用程序");
  ChineseUi = IsChineseUserLanguage(GetUserDefaultLangID()) ? 1 : 0;
  return FALSE;
}
