#include "app/TessalyApp.h"

#include <commctrl.h>

#include <cstdlib>
#include <memory>

#include "app/CommandLine.h"
#include "app/InstallerContext.h"
#include "app/LanguageChoice.h"
#include "app/UnattendedInstall.h"
#include "wizard/TessalyDlg.h"

CTessalyApp::CTessalyApp() { RestartManagerSupportFlags = kRestartManagerRestart; }

BOOL CTessalyApp::InitInstance() {
  INITCOMMONCONTROLSEX icc = {8, 0xFF};
  InitCommonControlsEx(&icc);
  SetRegistryKey(L"应用程序向导生成的本地应用程序");
  const CommandLineOptions options = ParseCommandLine(ArgumentsAfterProgramName(GetCommandLineW()));
  if (options.FourOptions) std::exit(RunUnattendedInstall(options));
  const auto dialog = std::make_unique<CTessalyDlg>();
  ChineseUi = IsChineseUserLanguage(GetUserDefaultLangID()) ? 1 : 0;
  dialog->DoModal();
  return FALSE;
}
