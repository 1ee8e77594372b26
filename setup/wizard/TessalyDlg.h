#pragma once
// The installer's main window: the step list, the banner, the version text and
// Back, Next and Exit around one page area in which the wizard's pages are
// shown one at a time. It owns the selection that the pages share, starts the
// install worker with a request made from it and shows the result, and
// follows the printers that are plugged in.
#include <string>
#include <vector>

#include "app/Selection.h"
#include "detect/DetectionThread.h"
#include "detect/MultiPortList.h"
#include "install/InstallWorker.h"
#include "settings/SetDlg.h"
#include "settings/SetLabelDlg.h"
#include "ui/DialogEx.h"
#include "ui/Font.h"
#include "wizard/AutoCheckDlg.h"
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
  void WriteLog(const std::wstring& message) override;

  // The wizard's position (WizardPosition).
  int PageIndex = PositionStart;
  HICON MainIcon = nullptr;
  CFont NormalFont;
  CFont BoldFont;

 private:
  // Declared before the pages, which keep a reference to it.
  Selection selection_;

 public:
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
  ::MultiPortList MultiPortList;

 protected:
  BOOL OnInitDialog() override;
  bool OnCommand(WORD id, WORD code) override;
  bool OnPaint() override;
  void OnCancel() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  struct PageEntry {
    WizardPage Page;
    CDialogEx* Dialog;
  };

  void OnNext();
  void OnBack();
  bool OnSysCommand(WPARAM command);
  void OnInstallResult(WPARAM errorCode, LPARAM installStep);
  void OnDevicesChanged();
  void OnDetectionDone(LPARAM lParam);

  int BannerBottom() const;
  void CreatePages();
  void SetTexts();
  void ShowVersion();
  void ChooseStartPosition();
  void ApplyStep(const WizardStep& step);
  bool SaveSettings(bool label);
  void StartInstallation();
  void ApplySeveralPrintersChoice();
  void ShowOnlyPage(WizardPage page, PageArrival arrival);
  ModelChoice SelectedModelChoice() const;
  void SetButtonCaption(int id, unsigned stringId);
  void PaintStepList() const;
  void ShowBanner();
  bool WorkerRunning() const;

  // Every page once, in the order they are created.
  const PageEntry pages_[8];
  unsigned bannerShown_ = 0;
  // The answering printers of the last detection: a device change moves the
  // wizard only for a printer that is not among them.
  std::vector<DetectedPrinter> knownPrinters_;
  DetectionThread detection_;
};
