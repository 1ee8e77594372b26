#include "settings/SetLabelDlg.h"

#include "app/InstallerContext.h"
#include "res/resource.h"
#include "settings/LabelSettings.h"
#include "settings/PageConfigFile.h"
#include "settings/SettingsText.h"
#include "wizard/Controls.h"

CSetLabelDlg::CSetLabelDlg() : CDialogEx(IDD_SETLABEL) {}

void CSetLabelDlg::ResetPage() {
  SetItemText(IDC_PAPER_GROUP, SettingsText(138));
  SetItemText(IDC_PAPER_TYPE_LABEL, SettingsText(139));
  FillList(CComboBox(Item(IDC_PAPER_TYPE)), kLabelPaperTypeTexts, kLabelDefaultType);
  SetItemText(IDC_UNIT_LABEL, SettingsText(143));
  FillList(CComboBox(Item(IDC_UNIT)), kUnitTexts, kLabelUnit);
  SetItemText(IDC_HEIGHT_LABEL, SettingsText(150));
  SetItemText(IDC_HEIGHT, L"0");
  SetItemText(IDC_LABEL_WIDTH_LABEL, SettingsText(166));
  SetItemText(IDC_LABEL_WIDTH, L"0");
  SetItemText(IDC_PERIPHERAL_GROUP, SettingsText(154));
  SetItemText(IDC_VERTICAL_OFFSET_LABEL, SettingsText(168));
  SetItemText(IDC_VERTICAL_OFFSET, L"0");
}

int CSetLabelDlg::UnitSelection() const { return CComboBox(Item(IDC_UNIT)).GetCurSel(); }

bool CSetLabelDlg::ValidateSize() const {
  return LabelSizeAccepted(UnitSelection(), ItemText(IDC_LABEL_WIDTH), ItemText(IDC_HEIGHT));
}

void CSetLabelDlg::SavePageConfig() {
  LabelPageValues page;
  page.Type = CComboBox(Item(IDC_PAPER_TYPE)).GetCurSel();
  page.Unit = UnitSelection();
  page.Width = ItemText(IDC_LABEL_WIDTH);
  page.Height = ItemText(IDC_HEIGHT);
  page.VerticalOffset = ItemText(IDC_VERTICAL_OFFSET);
  const PrinterModel* model = AsPrinterModel(CurrentModel);
  PageConfigFile file;
  WritePageConfig(file, LabelSettingsWrites(page, CurrentModel ? CurrentModel->Name : L"",
                                            model ? model->PageWidth : 0));
}
