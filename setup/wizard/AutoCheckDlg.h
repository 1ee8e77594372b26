#pragma once
// The USB connection hint page: a picture and texts that the main dialog sets.
#include "res/resource.h"
#include "wizard/DialogEx.h"

class CAutoCheckDlg : public CDialogEx {
 public:
  CAutoCheckDlg() : CDialogEx(IDD_AUTOCHECK) {}
};
