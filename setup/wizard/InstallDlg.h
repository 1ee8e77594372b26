#pragma once
// The summary page of an installation: model, port and queue name, the two
// options, and the progress bar that the install worker advances. What the
// user changes here goes to the selection at once.
#include "app/Selection.h"
#include "ui/DialogEx.h"

class CInstallDlg : public CDialogEx {
 public:
  explicit CInstallDlg(Selection& selection);
  // While the worker runs nothing on the page can change the installation;
  // afterwards the progress bar is emptied and the choices are open again.
  void SetInstalling(bool installing);

 protected:
  BOOL OnInitDialog() override;
  // Shows the selection: its model and port, the name the user typed or a
  // free one made from the model's, and the options the model offers.
  void OnShowPage(PageArrival arrival) override;
  bool OnCommand(WORD id, WORD code) override;

 private:
  void OnNameChanged();
  void OnDefaultClicked();
  void OnMonitorClicked();
  void SetTexts();
  bool MonitorOffered() const;

  static const CommandRoute<CInstallDlg> kRoutes[];
  Selection& selection_;
  // The page itself is writing the name box.
  bool fillingName_ = false;
};
