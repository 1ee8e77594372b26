#pragma once
// The summary page of an installation: model, port and queue name, the two
// options, and the progress bar that the install worker advances.
#include "wizard/DialogEx.h"

class CInstallDlg : public CDialogEx {
 public:
  CInstallDlg();

 protected:
  BOOL OnInitDialog() override;
  // Every repaint shows the current model and port.
  bool OnPaint() override;
};
