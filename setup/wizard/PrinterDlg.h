#pragma once
// The printer page: a type list over the catalogue groups and a model list of
// the chosen group. Every model choice becomes the selection's model at once.
#include "app/Selection.h"
#include "catalog/PrinterCatalog.h"
#include "ui/DialogEx.h"

class CPrinterDlg : public CDialogEx {
 public:
  explicit CPrinterDlg(Selection& selection);
  // Sets the labels' texts and highlights the selected model and its type.
  void ShowCurrentModel();

 protected:
  BOOL OnInitDialog() override;
  void OnShowPage(PageArrival) override { ShowCurrentModel(); }
  bool OnCommand(WORD id, WORD code) override;

 private:
  void OnSelchangeType();
  void OnSelchangeModel();
  void FillModelList(const PrintObject* group) const;
  const PrintObject* SelectedGroup() const;

  static const CommandRoute<CPrinterDlg> kRoutes[];
  Selection& selection_;
};
