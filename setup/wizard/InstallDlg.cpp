/*
 * Shows the summary page and writes every change straight into the shared Selection. OnShowPage
 * copies the model, port, queue name and options into the controls, and the command routes copy
 * the user's edits back. MonitorOffered decides from the model's monitor file whether the monitor
 * box can be used, both on arrival and when SetInstalling(false) opens the page again after a run.
 * The main dialog calls SetInstalling(true) before the worker starts and SetInstalling(false) once
 * its result arrives.
 */
#include "wizard/InstallDlg.h"

#include <commctrl.h>

#include "install/PrinterRegistration.h"
#include "lang/TextIds.h"
#include "res/resource.h"

const CommandRoute<CInstallDlg> CInstallDlg::kRoutes[] = {
    {IDC_PRINTER_NAME, EN_CHANGE, &CInstallDlg::OnNameChanged},
    {IDC_OPTION_CHECK, BN_CLICKED, &CInstallDlg::OnDefaultClicked},
    {IDC_MONITOR_CHECK, BN_CLICKED, &CInstallDlg::OnMonitorClicked},
};

CInstallDlg::CInstallDlg(Selection& selection) : CDialogEx(IDD_INSTALL), selection_(selection) {}

BOOL CInstallDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // Range 0 to 100 with a step of 20, so five steps fill the bar.
  SendMessageW(Item(IDC_PROGRESS), PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  SendMessageW(Item(IDC_PROGRESS), PBM_SETSTEP, 20, 0);
  return TRUE;
}

bool CInstallDlg::OnCommand(WORD id, WORD code) {
  return RouteCommand(this, kRoutes, id, code) || CDialogEx::OnCommand(id, code);
}

bool CInstallDlg::MonitorOffered() const {
  const PrinterModel* model = AsPrinterModel(selection_.Model);
  return model && !model->MonitorFile.empty();
}

void CInstallDlg::SetTexts() {
  // One holder: a text missing from the language library repeats the one
  // before it.
  std::wstring text;
  SetItemTextFromLanguage(text, IDC_MODEL_CAPTION, IDS_SUMMARY_MODEL);
  SetItemTextFromLanguage(text, IDC_PORT_CAPTION, IDS_SUMMARY_PORT);
  SetItemTextFromLanguage(text, IDC_NAME_CAPTION, IDS_SUMMARY_NAME);
  SetItemTextFromLanguage(text, IDC_OPTION_CHECK, IDS_SET_DEFAULT);
  SetItemTextFromLanguage(text, IDC_MONITOR_CHECK, IDS_INSTALL_MONITOR);
}

void CInstallDlg::OnShowPage(PageArrival) {
  SetTexts();
  const std::wstring model = selection_.Model ? selection_.Model->Name : L"";
  SetItemText(IDC_MODEL_NAME, model);
  SetItemText(IDC_PORT_NAME, selection_.Port);
  // A name the user typed survives returning to the page; otherwise a fresh name is offered for
  // the current model on every visit.
  if (!selection_.QueueNameEdited) selection_.QueueName = OfferedQueueName(model, PrinterExists);
  // Setting the box's text raises EN_CHANGE at once. The flag keeps OnNameChanged from taking the
  // offered name for an edit, which would set QueueNameEdited and stop later offers.
  fillingName_ = true;
  SetItemText(IDC_PRINTER_NAME, selection_.QueueName);
  fillingName_ = false;
  CheckItem(IDC_OPTION_CHECK, selection_.SetAsDefault);
  // A model without monitor files has no monitor to offer.
  selection_.InstallMonitor = MonitorOffered();
  CheckItem(IDC_MONITOR_CHECK, selection_.InstallMonitor);
  EnableItem(IDC_MONITOR_CHECK, selection_.InstallMonitor);

  const HWND name = Item(IDC_PRINTER_NAME);
  // WM_NEXTDLGCTL with TRUE in lParam moves the focus to the name box by its handle. The caret
  // then goes to the end of the text instead of the whole text being selected.
  SendMessageW(GetParent(GetSafeHwnd()), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(name), TRUE);
  const int end = GetWindowTextLengthW(name);
  SendMessageW(name, EM_SETSEL, end, end);
  SendMessageW(name, EM_SCROLLCARET, 0, 0);
}

void CInstallDlg::OnNameChanged() {
  if (fillingName_) return;
  // Every keystroke stores the name and marks it as the user's, so later visits keep it.
  selection_.QueueName = ItemText(IDC_PRINTER_NAME);
  selection_.QueueNameEdited = true;
}

void CInstallDlg::OnDefaultClicked() { selection_.SetAsDefault = IsItemChecked(IDC_OPTION_CHECK); }

void CInstallDlg::OnMonitorClicked() { selection_.InstallMonitor = IsItemChecked(IDC_MONITOR_CHECK); }

void CInstallDlg::SetInstalling(bool installing) {
  EnableItem(IDC_PRINTER_NAME, !installing);
  EnableItem(IDC_OPTION_CHECK, !installing);
  // After a run the monitor box opens again only for a model that has monitor files.
  EnableItem(IDC_MONITOR_CHECK, !installing && MonitorOffered());
  if (installing) return;
  const HWND progress = Item(IDC_PROGRESS);
  ShowWindow(progress, SW_SHOW);
  SendMessageW(progress, PBM_SETPOS, 1, 0);
  SendMessageW(progress, PBM_SETPOS, 0, 0);
}
