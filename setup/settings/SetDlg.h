#pragma once
// The receipt settings page: paper, feed and peripheral settings of receipt
// and dot-matrix models, shown from and saved to pageconfig.dat.
#include "app/Selection.h"
#include "settings/ReceiptSettings.h"
#include "ui/DialogEx.h"

class CSetDlg : public CDialogEx {
 public:
  explicit CSetDlg(const Selection& selection);

  // Loads the file and fills every control with the stored values; the
  // cutter falls back to the selected model's default when none is stored.
  void RefreshPage();
  void LoadPageConfig();
  // Stores the controls as they are, typed texts unchecked.
  void SavePageConfig();

  // The values as last loaded.
  int m_nType = 0;
  int m_nDim = 0;
  int m_nAutohigh = 0;
  int m_nHeight = 0;
  int m_nBeep = 0;
  int m_nLogo = 0;
  int m_nCopy = 1;

 protected:
  // Moving on to the page refreshes it from the file; returning to it shows
  // the controls as they were left.
  void OnShowPage(PageArrival arrival) override;
  bool OnCommand(WORD id, WORD code) override;

 private:
  static const CommandRoute<CSetDlg> kRoutes[3];
  void OnSelchangePrintMode();
  void OnSelchangeLogo();
  void OnSelchangeUnit();
  bool ModelHasCutter() const;
  ReceiptPageValues PageValues() const;

  const Selection& selection_;
  ReceiptSettings stored_;
  // The unit the height box is written in.
  int heightUnit_ = -1;
};
