#pragma once
#include "wizard/WinApp.h"

class CTessalyApp : public CWinApp {
 public:
  CTessalyApp();
  BOOL InitInstance() override;
};
