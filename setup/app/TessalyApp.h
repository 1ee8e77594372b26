/*
 * The application object; InitInstance chooses unattended installation or the wizard.
 */
#pragma once
#include "ui/WinApp.h"

class CTessalyApp : public CWinApp {
 public:
  CTessalyApp();
  BOOL InitInstance() override;
};
