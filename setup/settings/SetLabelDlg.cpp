/*
 * The label settings page fills its captions and lists with language texts and fixed defaults when
 * the wizard moves on to it, and otherwise keeps what the user left. Saving reads the paper type,
 * unit and three length texts as typed and passes them, with the selected model's name and page
 * width, to LabelSettingsWrites, whose result WritePageConfig stores. ValidateSize judges the
 * typed width and height in whatever unit is selected at that moment.
 */
#include "settings/SetLabelDlg.h"

#include "app/LanguageString.h"
#include "lang/TextIds.h"
#include "res/resource.h"
#include "settings/LabelSettings.h"
#include "settings/PageConfigFile.h"
#include "settings/SettingsText.h"
#include "ui/Controls.h"

CSetLabelDlg::CSetLabelDlg(const Selection& selection) : CDialogEx(IDD_SETLABEL), selection_(selection) {}

void CSetLabelDlg::OnShowPage(PageArrival arrival) {
  // A Returning arrival does nothing, so typed values and the chosen unit survive Back.
  if (arrival == PageArrival::MovingOn) ResetPage();
}

std::wstring CSetLabelDlg::SizeRefusal() {
  // Never a blank message box: the user must learn why Next did nothing.
  std::wstring text = L"The label must be at least 10 mm (80 dots) wide and high.";
  LoadLanguageString(text, IDS_LABEL_TOO_SMALL);
  return text;
}

void CSetLabelDlg::ResetPage() {
  SetItemText(IDC_PAPER_GROUP, LanguageText(IDS_PAPER));
  SetItemText(IDC_PAPER_TYPE_LABEL, LanguageText(IDS_PAPER_TYPE));
  FillList(CComboBox(Item(IDC_PAPER_TYPE)), kLabelPaperTypeTexts, kLabelDefaultType);
  SetItemText(IDC_UNIT_LABEL, LanguageText(IDS_UNIT));
  FillList(CComboBox(Item(IDC_UNIT)), kUnitTexts, kLabelUnit);
  SetItemText(IDC_HEIGHT_LABEL, LanguageText(IDS_HEIGHT));
  // The length boxes reset to 0, a value that reads the same in every unit, so no conversion is
  // needed whichever unit kLabelUnit preselects.
  SetItemText(IDC_HEIGHT, L"0");
  SetItemText(IDC_LABEL_WIDTH_LABEL, LanguageText(IDS_LABEL_WIDTH));
  SetItemText(IDC_LABEL_WIDTH, L"0");
  SetItemText(IDC_PERIPHERAL_GROUP, LanguageText(IDS_PERIPHERALS));
  SetItemText(IDC_VERTICAL_OFFSET_LABEL, LanguageText(IDS_VERTICAL_OFFSET));
  SetItemText(IDC_VERTICAL_OFFSET, L"0");
}

// GetCurSel gives -1 when no unit is selected, and that -1 goes on unchanged to LabelSizeAccepted
// and to the saved page.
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
  // With no selected model the name is empty, and when AsPrinterModel gives null the page width
  // passed is 0.
  const PrinterModel* model = AsPrinterModel(selection_.Model);
  PageConfigFile file;
  WritePageConfig(file, LabelSettingsWrites(page, selection_.Model ? selection_.Model->Name : L"",
                                            model ? model->PageWidth : 0));
}
