/*
 * The result page draws a bold title above a body text, each in its own font, and shows either the
 * success or the failure picture according to Success. OK sets Success to 1 and Cancel sets it to
 * 0, each before ending the dialog.
 */
#include "wizard/DlgResult.h"

#include "common/win32/Handles.h"
#include "res/resource.h"
#include "ui/PaintDC.h"

CDlgResult::CDlgResult() : CDialogEx(IDD_RESULT) {}

BOOL CDlgResult::OnInitDialog() {
  CDialogEx::OnInitDialog();
  BodyFont.Create(20, FW_NORMAL, L"微软雅黑");
  TitleFont.Create(22, FW_BOLD, L"微软雅黑");
  // Success starts at 0, so the failure picture shows until OK is pressed.
  Success = 0;
  return TRUE;
}

bool CDlgResult::OnPaint() {
  {
    // Each SelectedObject lives in its own scope, and EndPaint runs before ShowItem changes the
    // pictures.
    CPaintDC paint(GetSafeHwnd());
    {
      const win32::SelectedObject title(paint.Handle(), TitleFont.Handle());
      RECT titleRect = {90, 40, 370, 400};
      DrawTextW(paint.Handle(), Title.c_str(), static_cast<int>(Title.size()), &titleRect, DT_WORDBREAK);
    }
    const win32::SelectedObject body(paint.Handle(), BodyFont.Handle());
    // The body shares the title's column but starts 40 units lower, below the title's first line.
    RECT bodyRect = {90, 80, 370, 400};
    DrawTextW(paint.Handle(), Body.c_str(), static_cast<int>(Body.size()), &bodyRect, DT_WORDBREAK);
  }
  ShowItem(IDC_SUCCESS_PICTURE, Success != 0);
  ShowItem(IDC_FAILURE_PICTURE, Success == 0);
  return true;
}

void CDlgResult::OnOK() {
  Success = 1;
  EndDialog(IDOK);
}

void CDlgResult::OnCancel() {
  Success = 0;
  EndDialog(IDCANCEL);
}
