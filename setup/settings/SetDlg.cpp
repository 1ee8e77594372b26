#include "settings/SetDlg.h"

#include <string>

#include "res/resource.h"
#include "settings/PageConfigFile.h"
#include "settings/SettingsText.h"
#include "wizard/Controls.h"

// Changing the unit converts nothing, so only these two lists are handled.
const CommandRoute<CSetDlg> CSetDlg::kRoutes[] = {
    {IDC_PRINT_MODE, CBN_SELCHANGE, &CSetDlg::OnSelchangePrintMode},
    {IDC_LOGO, CBN_SELCHANGE, &CSetDlg::OnSelchangeLogo},
};

CSetDlg::CSetDlg() : CDialogEx(IDD_SET) {}

void CSetDlg::LoadPageConfig() {
  const ReceiptSettings stored = LoadReceiptSettings(PageConfigFile());
  m_nType = stored.Type;
  m_nDim = stored.Dim;
  m_nAutohigh = stored.Autohigh;
  m_nHeight = stored.Height;
  m_nBeep = stored.Beep;
  m_nLogo = stored.Logo;
  m_nCopy = stored.Copy;
}

void CSetDlg::RefreshPage() {
  LoadPageConfig();
  const ReceiptSelections selected =
      SelectionsFor({m_nType, m_nDim, m_nAutohigh, m_nHeight, m_nBeep, m_nLogo, m_nCopy}, m_bCutter != 0);

  SetItemText(IDC_PAPER_GROUP, SettingsText(138));
  SetItemText(IDC_PAPER_TYPE_LABEL, SettingsText(139));
  FillList(CComboBox(Item(IDC_PAPER_TYPE)), kReceiptPaperTypeTexts, selected.Type);
  SetItemText(IDC_UNIT_LABEL, SettingsText(143));
  FillList(CComboBox(Item(IDC_UNIT)), kUnitTexts, selected.Dim);
  SetItemText(IDC_PRINT_MODE_LABEL, SettingsText(147));
  FillList(CComboBox(Item(IDC_PRINT_MODE)), kPrintModeTexts, selected.PrintMode);
  SetItemText(IDC_HEIGHT_LABEL, SettingsText(150));
  SetItemText(IDC_HEIGHT, std::to_wstring(m_nHeight));

  SetItemText(IDC_FEED_BEFORE_LABEL, SettingsText(151));
  SetItemText(IDC_FEED_BEFORE_HINT, SettingsText(152));
  SetItemText(IDC_FEED_AFTER_HINT, SettingsText(152));
  SetItemText(IDC_FEED_AFTER_LABEL, SettingsText(153));

  SetItemText(IDC_PERIPHERAL_GROUP, SettingsText(154));
  SetItemText(IDC_CUTTER_LABEL, SettingsText(155));
  FillList(CComboBox(Item(IDC_CUTTER)), kCutterTexts, selected.Cutter);
  SetItemText(IDC_BEEPER_LABEL, SettingsText(159));
  FillList(CComboBox(Item(IDC_BEEPER)), kBeeperTexts, selected.Beep);
  FillList(CComboBox(Item(IDC_LOGO)), kLogoTexts, selected.Logo);
  SetItemText(IDC_LOGO_INDEX_LABEL, SettingsText(165));
  const CComboBox logoIndex(Item(IDC_LOGO_INDEX));
  logoIndex.DeleteAll();
  for (int index = 0; index < kLogoIndexCount; ++index) logoIndex.AddString(std::to_wstring(index));
  logoIndex.SetCurSel(selected.LogoIndex);

  SetItemText(IDC_FEED_BEFORE, L"0");
  SetItemText(IDC_FEED_AFTER, L"0");
  SetItemText(IDC_COPIES_LABEL, SettingsText(169));
  SetItemText(IDC_COPIES, std::to_wstring(m_nCopy));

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

bool CSetDlg::OnCommand(WORD id, WORD code) {
  return RouteCommand(this, kRoutes, id, code) || CDialogEx::OnCommand(id, code);
}
