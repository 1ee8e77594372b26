/*
 * Lists the detected USB printers and keeps the highlighted entry's text in SelectedEntry, which
 * the main dialog later looks up among the detected printers. The test print lets the user tell
 * the printers apart.
 */
#include "wizard/MultDlg.h"

#include "detect/UsbProbe.h"
#include "res/resource.h"
#include "ui/Controls.h"
#include "wizard/DetectedPrinters.h"

const CommandRoute<CMultDlg> CMultDlg::kRoutes[] = {
    {IDC_TEST_PRINT, BN_CLICKED, &CMultDlg::OnTestPrint},
    {IDC_DETECTED_LIST, LBN_SELCHANGE, &CMultDlg::OnSelchangeList},
};

CMultDlg::CMultDlg() : CDialogEx(IDD_MULT) {}

bool CMultDlg::OnCommand(WORD id, WORD code) {
  return RouteCommand(this, kRoutes, id, code) || CDialogEx::OnCommand(id, code);
}

void CMultDlg::ShowDetectedPrinters(const std::wstring& listText) {
  // The whole text stays as the entry when the list is empty, because OnSelchangeList only
  // replaces it for a real selection.
  SelectedEntry = listText;
  const CListBox list(Item(IDC_DETECTED_LIST));
  for (const std::wstring& entry : DetectedEntries(listText)) list.AddString(entry);
  list.SetCurSel(0);
  OnSelchangeList();
}

void CMultDlg::OnSelchangeList() {
  const CListBox list(Item(IDC_DETECTED_LIST));
  const int selected = list.GetCurSel();
  if (selected >= 0) SelectedEntry = list.GetText(selected);
}

void CMultDlg::OnTestPrint() {
  const CListBox list(Item(IDC_DETECTED_LIST));
  const int selected = list.GetCurSel();
  if (selected < 0) return;
  // The port for the test page is taken from the highlighted entry's text.
  PrintUsbTestPage(TestPortNumber(list.GetText(selected)));
}
