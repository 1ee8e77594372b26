/*
 * Fills a type combo box from TheContext.PrinterCatalog and a model list from the chosen group.
 * Both lists are built through ListedModels, so a list position maps straight to a model entry.
 * Each selection change stores the model in the selection. ShowCurrentModel, run on every visit,
 * works the other way and highlights the stored model.
 */
#include "wizard/PrinterDlg.h"

#include "app/InstallerContext.h"
#include "app/LanguageString.h"
#include "lang/TextIds.h"
#include "res/resource.h"
#include "ui/Controls.h"
#include "wizard/PrinterList.h"

const CommandRoute<CPrinterDlg> CPrinterDlg::kRoutes[] = {
    {IDC_TYPE_LIST, CBN_SELCHANGE, &CPrinterDlg::OnSelchangeType},
    {IDC_MODEL_LIST, LBN_SELCHANGE, &CPrinterDlg::OnSelchangeModel},
};

CPrinterDlg::CPrinterDlg(Selection& selection) : CDialogEx(IDD_PRINTER), selection_(selection) {}

BOOL CPrinterDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  const CComboBox types(Item(IDC_TYPE_LIST));
  // Combo position i is catalogue group i, which SelectedGroup relies on.
  for (const auto& group : TheContext.PrinterCatalog) types.AddString(TypeListText(*group, ChineseUi == 1));
  types.SetCurSel(0);
  // The first type and its first model become the selection before the page is seen.
  OnSelchangeType();
  return TRUE;
}

bool CPrinterDlg::OnCommand(WORD id, WORD code) {
  return RouteCommand(this, kRoutes, id, code) || CDialogEx::OnCommand(id, code);
}

const PrintObject* CPrinterDlg::SelectedGroup() const {
  const int type = CComboBox(Item(IDC_TYPE_LIST)).GetCurSel();
  return type < 0 ? nullptr : GroupAt(TheContext.PrinterCatalog, static_cast<std::size_t>(type));
}

void CPrinterDlg::FillModelList(const PrintObject* group) const {
  const CListBox models(Item(IDC_MODEL_LIST));
  models.DeleteAll();
  for (const ModelEntry* model : ListedModels(group)) models.AddString(model->Name);
}

void CPrinterDlg::OnSelchangeType() {
  if (CComboBox(Item(IDC_TYPE_LIST)).GetCurSel() < 0) return;
  FillModelList(SelectedGroup());
  CListBox(Item(IDC_MODEL_LIST)).SetCurSel(0);
  OnSelchangeModel();
}

void CPrinterDlg::OnSelchangeModel() {
  if (CComboBox(Item(IDC_TYPE_LIST)).GetCurSel() < 0) return;
  const int chosen = CListBox(Item(IDC_MODEL_LIST)).GetCurSel();
  const std::vector<const ModelEntry*> listed = ListedModels(SelectedGroup());
  // This is the same ListedModels call as in FillModelList, so the list index matches the vector
  // index. The bound check guards against a list and a catalogue that disagree.
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < listed.size()) selection_.Model = listed[chosen];
}

void CPrinterDlg::ShowCurrentModel() {
  std::wstring text;
  SetItemTextFromLanguage(text, IDC_TYPE_LABEL, IDS_PRINTER_TYPE);
  SetItemTextFromLanguage(text, IDC_MODEL_LABEL, IDS_PRINTER_MODEL);
  if (!selection_.Model) return;
  const std::wstring name = selection_.Model->Name;
  // When the name is in several groups the last one is shown. A model in no group leaves both
  // lists as they are.
  const int group = LastGroupWithModel(TheContext.PrinterCatalog, name);
  if (group < 0) return;
  CComboBox(Item(IDC_TYPE_LIST)).SetCurSel(group);
  FillModelList(SelectedGroup());
  const std::vector<const ModelEntry*> listed = ListedModels(SelectedGroup());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (name == listed[i]->Name) {
      CListBox(Item(IDC_MODEL_LIST)).SetCurSel(static_cast<int>(i));
      break;
    }
  }
}
