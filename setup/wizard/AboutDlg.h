#pragma once
// The About box of the system menu: icon, name and version, OK.
#include "res/resource.h"
#include "ui/DialogEx.h"

class CAboutDlg : public CDialogEx {
 public:
  CAboutDlg() : CDialogEx(IDD_ABOUTBOX) {}
};
