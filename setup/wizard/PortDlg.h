#pragma once
// The port page: the spooler's ports filtered by class, the chosen one kept
// as the selection's port, and a button that adds a Standard TCP/IP port.
#include <string>

#include "app/Selection.h"
#include "ui/DialogEx.h"

class CPortDlg : public CDialogEx {
 public:
  explicit CPortDlg(Selection& selection);
  // Lists the ports of one class (PortClassAll for every port) and makes the
  // first of them the selected port; an empty list leaves the port alone.
  void FillPortList(int portClass);
  // Sets the texts from the language library and highlights the selected
  // port, listing every port when the chosen class does not hold it.
  void RefreshPortPage();

 protected:
  BOOL OnInitDialog() override;
  void OnShowPage(PageArrival) override { RefreshPortPage(); }
  bool OnCommand(WORD id, WORD code) override;

 private:
  void OnSelchangePortList();
  void OnAddNetworkPort();
  void ListPorts(int portClass) const;
  // The address field's text, empty unless all four fields are filled.
  std::wstring CompleteAddress() const;

  static const CommandRoute<CPortDlg> kRoutes[];
  Selection& selection_;
};
