/*
 * Starts the program: four command-line options run the unattended installation and exit with its
 * code, and anything else opens the wizard and ends with 0.
 */
#include "app/TessalyApp.h"

#include <commctrl.h>

#include <cstdlib>
#include <memory>

#include "app/CommandLine.h"
#include "app/InstallerContext.h"
#include "app/LanguageChoice.h"
#include "app/SetupLog.h"
#include "app/SetupLogWriter.h"
#include "app/UnattendedInstall.h"
#include "wizard/TessalyDlg.h"

CTessalyApp::CTessalyApp() { RestartManagerSupportFlags = kRestartManagerRestart; }

BOOL CTessalyApp::InitInstance() {
  INITCOMMONCONTROLSEX icc = {8, 0xFF};
  InitCommonControlsEx(&icc);
  SetRegistryKey(L"应用程序向导生成的本地应用程序");
  const CommandLineOptions options = ParseCommandLine(ArgumentsAfterProgramName(GetCommandLineW()));
  if (options.FourOptions) {
    const int exitCode = RunUnattendedInstall(options);
    ProcessLog().Write(ExitMessage(exitCode));
    // The process ends here with the installation's code, and InitInstance does not return.
    std::exit(exitCode);
  }
  ProcessLog().Write(L"Wizard opened");
  const auto dialog = std::make_unique<CTessalyDlg>();
  // Set after the dialog is created but before it is shown.
  ChineseUi = IsChineseUserLanguage(GetUserDefaultLangID()) ? 1 : 0;
  dialog->DoModal();
  // The wizard's outcome is on screen and in the lines above; the process
  // always ends with 0.
  ProcessLog().Write(ExitMessage(0));
  return FALSE;
}
