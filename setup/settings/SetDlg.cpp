/*
 * The receipt settings page. Moving on to it runs RefreshPage, which reloads pageconfig.dat,
 * derives the selections, and fills labels and lists with language texts. SavePageConfig reads the
 * controls back into ReceiptPageValues and writes them in ReceiptSettingsWrites' order.
 * heightUnit_ records the unit the height text is in, so unit changes can convert it. Commands go
 * through kRoutes first and fall back to the base dialog.
 */
#include "settings/SetDlg.h"

#include <string>

#include "app/LanguageString.h"
#include "lang/TextIds.h"
#include "res/resource.h"
#include "settings/PageConfigFile.h"
#include "settings/SettingsText.h"
#include "ui/Controls.h"

const CommandRoute<CSetDlg> CSetDlg::kRoutes[] = {
    {IDC_PRINT_MODE, CBN_SELCHANGE, &CSetDlg::OnSelchangePrintMode},
    {IDC_LOGO, CBN_SELCHANGE, &CSetDlg::OnSelchangeLogo},
    {IDC_UNIT, CBN_SELCHANGE, &CSetDlg::OnSelchangeUnit},
};

CSetDlg::CSetDlg(const Selection& selection) : CDialogEx(IDD_SET), selection_(selection) {}

void CSetDlg::OnShowPage(PageArrival arrival) {
  // Any other arrival leaves the controls as the user left them.
  if (arrival == PageArrival::MovingOn) RefreshPage();
}

bool CSetDlg::ModelHasCutter() const {
  // A selection with no printer model counts as a model without a cutter.
  const PrinterModel* model = AsPrinterModel(selection_.Model);
  return model && model->Cut;
}

void CSetDlg::LoadPageConfig() {
  stored_ = LoadReceiptSettings(PageConfigFile());
  m_nType = stored_.Type;
  m_nDim = stored_.Dim;
  m_nAutohigh = stored_.Autohigh;
  m_nHeight = stored_.Height;
  m_nBeep = stored_.Beep;
  m_nLogo = stored_.Logo;
  m_nCopy = stored_.Copy;
}

void CSetDlg::RefreshPage() {
  LoadPageConfig();
  const ReceiptSelections selected = SelectionsFor(stored_, ModelHasCutter());

  SetItemText(IDC_PAPER_GROUP, LanguageText(IDS_PAPER));
  SetItemText(IDC_PAPER_TYPE_LABEL, LanguageText(IDS_PAPER_TYPE));
  FillList(CComboBox(Item(IDC_PAPER_TYPE)), kReceiptPaperTypeTexts, selected.Type);
  SetItemText(IDC_UNIT_LABEL, LanguageText(IDS_UNIT));
  FillList(CComboBox(Item(IDC_UNIT)), kUnitTexts, selected.Dim);
  SetItemText(IDC_PRINT_MODE_LABEL, LanguageText(IDS_PRINT_MODE));
  FillList(CComboBox(Item(IDC_PRINT_MODE)), kPrintModeTexts, selected.PrintMode);
  SetItemText(IDC_HEIGHT_LABEL, LanguageText(IDS_HEIGHT));
  SetItemText(IDC_HEIGHT, stored_.HeightText);
  // Can be -1 when the stored unit names no item; the first unit change then keeps the text
  // unconverted.
  heightUnit_ = selected.Dim;

  SetItemText(IDC_FEED_BEFORE_LABEL, LanguageText(IDS_FEED_BEFORE));
  SetItemText(IDC_FEED_BEFORE_HINT, LanguageText(IDS_FEED_HINT));
  SetItemText(IDC_FEED_AFTER_HINT, LanguageText(IDS_FEED_HINT));
  SetItemText(IDC_FEED_AFTER_LABEL, LanguageText(IDS_FEED_AFTER));

  SetItemText(IDC_PERIPHERAL_GROUP, LanguageText(IDS_PERIPHERALS));
  SetItemText(IDC_CUTTER_LABEL, LanguageText(IDS_CUTTER));
  FillList(CComboBox(Item(IDC_CUTTER)), kCutterTexts, selected.Cutter);
  SetItemText(IDC_BEEPER_LABEL, LanguageText(IDS_BEEPER));
  FillList(CComboBox(Item(IDC_BEEPER)), kBeeperTexts, selected.Beep);
  FillList(CComboBox(Item(IDC_LOGO)), kLogoTexts, selected.Logo);
  SetItemText(IDC_LOGO_INDEX_LABEL, LanguageText(IDS_LOGO_INDEX));
  const CComboBox logoIndex(Item(IDC_LOGO_INDEX));
  // The list is emptied first, so repeated visits do not add its eight entries again.
  logoIndex.DeleteAll();
  for (int index = 0; index < kLogoIndexCount; ++index) logoIndex.AddString(std::to_wstring(index));
  logoIndex.SetCurSel(selected.LogoIndex);

  SetItemText(IDC_FEED_BEFORE, stored_.FeedBefore);
  SetItemText(IDC_FEED_AFTER, stored_.FeedAfter);
  SetItemText(IDC_COPIES_LABEL, LanguageText(IDS_COPIES));
  // Shown from the parsed number, not the stored text.
  SetItemText(IDC_COPIES, std::to_wstring(m_nCopy));

  // Brings the enabled state of the height and logo-index controls in line with the selections
  // just filled.
  OnSelchangePrintMode();
  OnSelchangeLogo();
}

ReceiptPageValues CSetDlg::PageValues() const {
  ReceiptPageValues page;
  page.Type = CComboBox(Item(IDC_PAPER_TYPE)).GetCurSel();
  page.Dim = CComboBox(Item(IDC_UNIT)).GetCurSel();
  page.PrintMode = CComboBox(Item(IDC_PRINT_MODE)).GetCurSel();
  page.Height = ItemText(IDC_HEIGHT);
  page.FeedBefore = ItemText(IDC_FEED_BEFORE);
  page.FeedAfter = ItemText(IDC_FEED_AFTER);
  page.Cutter = CComboBox(Item(IDC_CUTTER)).GetCurSel();
  page.Beep = CComboBox(Item(IDC_BEEPER)).GetCurSel();
  page.Logo = CComboBox(Item(IDC_LOGO)).GetCurSel();
  page.LogoIndex = CComboBox(Item(IDC_LOGO_INDEX)).GetCurSel();
  page.Copies = ItemText(IDC_COPIES);
  return page;
}

void CSetDlg::SavePageConfig() {
  PageConfigFile file;
  WritePageConfig(file, ReceiptSettingsWrites(PageValues()));
}

void CSetDlg::OnSelchangePrintMode() {
  EnableItem(IDC_HEIGHT, HeightUsed(CComboBox(Item(IDC_PRINT_MODE)).GetCurSel()));
}

void CSetDlg::OnSelchangeLogo() {
  EnableItem(IDC_LOGO_INDEX, LogoIndexUsed(CComboBox(Item(IDC_LOGO)).GetCurSel()));
}

void CSetDlg::OnSelchangeUnit() {
  // The height keeps its length, not its number.
  const int unit = CComboBox(Item(IDC_UNIT)).GetCurSel();
  std::wstring height = ItemText(IDC_HEIGHT);
  // Without a known old and new unit, the text stays as is, but the new unit is still recorded.
  if (heightUnit_ >= 0 && unit >= 0) ConvertUnit(heightUnit_, unit, height);
  SetItemText(IDC_HEIGHT, height);
  heightUnit_ = unit;
}

bool CSetDlg::OnCommand(WORD id, WORD code) {
  // True when a route handled the command.
  return RouteCommand(this, kRoutes, id, code) || CDialogEx::OnCommand(id, code);
}
