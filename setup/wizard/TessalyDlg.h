#pragma once
// The installer's main window: the step list, the banner, the version text and
// Back, Next and Exit around one page area in which the wizard's pages are
// shown one at a time. It starts the install worker and shows its result.
#include <string>

#include "detect/MultiPortList.h"
#include "install/InstallWorker.h"
#include "settings/SetDlg.h"
#include "settings/SetLabelDlg.h"
#include "wizard/AutoCheckDlg.h"
#include "wizard/Controls.h"
#include "wizard/DialogEx.h"
#include "wizard/DlgResult.h"
#include "wizard/InstallDlg.h"
#include "wizard/MultDlg.h"
#include "wizard/PortDlg.h"
#include "wizard/PrinterDlg.h"
#include "wizard/WizardSteps.h"

class CTessalyDlg : public CDialogEx, public InstallHost {
 public:
  CTessalyDlg();

  HWND MainWindow() const override { return GetSafeHwnd(); }
  HWND InstallPage() const override { return SummaryPage.GetSafeHwnd(); }

  // The wizard's position, 0 to 7 (see WizardSteps).
  int PageIndex = 0;
  HICON MainIcon = nullptr;
  // 1 after a successful installation was shown, until a device change or
  // the next installation clears it.
  int InstallFinished = 0;
  CFont NormalFont;
  CFont BoldFont;

  CAutoCheckDlg HintPage;
  CMultDlg MultPage;
  CPrinterDlg PrinterPage;
  CPortDlg PortPage;
  CInstallDlg SummaryPage;
  CDlgResult ResultPage;
  CSetDlg ReceiptPage;
  CSetLabelDlg LabelPage;

  // 1 while position 3 is the several-printers page offered at start.
  int UsedMultiPage = 0;
  int ChineseUi = 0;
  ::MultiPortList MultiPortList;

 protected:
  BOOL OnInitDialog() override;
  bool OnCommand(WORD id, WORD code) override;
  bool OnPaint() override;
  void OnCancel() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void OnNext();
  void OnBack();
  bool OnSysCommand(WPARAM command);
  void OnInstallResult(WPARAM errorCode, LPARAM installStep);
  void OnDevicesChanged();

  int BannerBottom() const;
  void CreatePages();
  void SetPageTexts();
  void ShowVersion();
  void ChooseStartPosition();
  void ApplyStep(const WizardStep& step);
  bool SaveSettings(bool label);
  void PrepareSummary();
  void ApplySeveralPrintersChoice();
  void RefreshShownPage(WizardPage page);
  void ShowOnlyPage(WizardPage page);
  CDialogEx* PageFor(WizardPage page);
  void SetButtonCaption(int id, unsigned stringId);
  void PaintStepList() const;
  void ShowBanner();
  bool WorkerRunning() const;

  unsigned bannerShown_ = 0;
};
