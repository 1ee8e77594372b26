#pragma once
// The receipt settings page: paper, feed and peripheral settings of receipt
// and dot-matrix models, shown from and saved to pageconfig.dat.
#include "wizard/DialogEx.h"

#include "settings/ReceiptSettings.h"

class CSetDlg : public CDialogEx {
 public:
  CSetDlg();

  // Loads the file and fills every control; the feed boxes start at "0".
  void RefreshPage();
  void LoadPageConfig();
  // Stores the controls as they are, typed texts unchecked.
  void SavePageConfig();

  // Set by the wizard from the chosen model before each refresh.
  int m_bCutter = 0;
  // The values as last loaded.
  int m_nType = 0;
  int m_nDim = 0;
  int m_nAutohigh = 0;
  int m_nHeight = 0;
  int m_nBeep = 0;
  int m_nLogo = 0;
  int m_nCopy = 1;

 protected:
  bool OnCommand(WORD id, WORD code) override;

 private:
  static const CommandRoute<CSetDlg> kRoutes[2];
  void OnSelchangePrintMode();
  void OnSelchangeLogo();
  ReceiptPageValues PageValues() const;
};
