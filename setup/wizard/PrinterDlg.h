#pragma once
// The printer page: a type list over the catalogue groups and a model list of
// the chosen group. Every model choice becomes CurrentModel at once.
#include "catalog/PrinterCatalog.h"
#include "wizard/DialogEx.h"

class CPrinterDlg : public CDialogEx {
 public:
  CPrinterDlg();
  // Sets the labels' texts and selects CurrentModel's type and model.
  void ShowCurrentModel();

 protected:
  BOOL OnInitDialog() override;
  bool OnCommand(WORD id, WORD code) override;

 private:
  void OnSelchangeType();
  void OnSelchangeModel();
  void FillModelList(const PrintObject* group) const;
  const PrintObject* SelectedGroup() const;

  static const CommandRoute<CPrinterDlg> kRoutes[];
};
