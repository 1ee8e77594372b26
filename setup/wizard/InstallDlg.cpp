#include "wizard/InstallDlg.h"

#include <commctrl.h>

#include "app/InstallerContext.h"
#include "res/resource.h"
#include "wizard/Controls.h"

namespace {

std::wstring CurrentModelName() { return CurrentModel ? CurrentModel->Name : L""; }

}  // namespace

CInstallDlg::CInstallDlg() : CDialogEx(IDD_INSTALL) {}

BOOL CInstallDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  SendMessageW(Item(IDC_PROGRESS), PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  SendMessageW(Item(IDC_PROGRESS), PBM_SETSTEP, 20, 0);
  // Only here: a model chosen later keeps the name the user may have typed.
  SetItemText(IDC_PRINTER_NAME, CurrentModelName());
  return TRUE;
}

bool CInstallDlg::OnPaint() {
  { CPaintDC paint(GetSafeHwnd()); }
  SetItemText(IDC_MODEL_NAME, CurrentModelName());
  SetItemText(IDC_PORT_NAME, CurrentPort);
  return true;
}
