#pragma once
// The port page: the spooler's ports filtered by class, the chosen one kept
// in CurrentPort, and a button that adds a Standard TCP/IP port.
#include <string>

#include "wizard/DialogEx.h"

class CPortDlg : public CDialogEx {
 public:
  // Shown by the address field until the user changes it; never contacted.
  static constexpr wchar_t kDefaultAddress[] = L"192.168.1.100";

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

  static const CommandRoute<CPortDlg> kRoutes[];
};
