/*
 * Registers the application object globally; Run returns 0 whatever InitInstance gives.
 */
#include "ui/WinApp.h"

CWinApp* CWinApp::instance_ = nullptr;

CWinApp::CWinApp() { instance_ = this; }

CWinApp::~CWinApp() {
  if (instance_ == this) instance_ = nullptr;
}

int CWinApp::Run() {
  // A null command line asks for a restart with no arguments.
  if (RestartManagerSupportFlags & kRestartManagerRestart) RegisterApplicationRestart(nullptr, 0);
  InitInstance();
  return 0;
}
