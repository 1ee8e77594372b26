#pragma once
// The several-printers page: the USB printers found at start, one chosen, and
// a test print that tells them apart.
#include <string>

#include "ui/DialogEx.h"

class CMultDlg : public CDialogEx {
 public:
  CMultDlg();
  // listText: entries of a port name, ',', a description and ';'.
  void ShowDetectedPrinters(const std::wstring& listText);

  // The chosen entry: a port name, ',' and the description.
  std::wstring SelectedEntry;

 protected:
  bool OnCommand(WORD id, WORD code) override;

 private:
  void OnSelchangeList();
  void OnTestPrint();

  static const CommandRoute<CMultDlg> kRoutes[];
};
