#pragma once
// The port page: the spooler's ports filtered by class, the chosen one kept
// in CurrentPort, and a button that adds a Standard TCP/IP port.
#include <string>

#include "wizard/DialogEx.h"

class CPortDlg : public CDialogEx {
 public:
  CPortDlg();
  // Lists the ports of one class (PortClassAll for every port) and makes the
  // first of them CurrentPort; an empty list leaves CurrentPort alone.
  void FillPortList(int portClass);
  // Sets the texts from the language library and selects CurrentPort's entry.
  void RefreshPortPage();

 protected:
  BOOL OnInitDialog() override;
  bool OnCommand(WORD id, WORD code) override;

 private:
  void OnSelchangePortList();
  void OnAddNetworkPort();
  // The address field's text, empty unless all four fields are filled.
  std::wstring CompleteAddress() const;

  static const CommandRoute<CPortDlg> kRoutes[];
};
