#pragma once
// The label settings page: paper type and label size in millimetres, checked
// and stored in dots. It starts from fixed defaults each time it is shown.
#include "wizard/DialogEx.h"

class CSetLabelDlg : public CDialogEx {
 public:
  CSetLabelDlg();

  void ResetPage();
  // True when width and height each come to at least 80 dots.
  bool ValidateSize() const;
  // Sizes in dots, with the chosen model's printable width.
  void SavePageConfig();

 private:
  int UnitSelection() const;
};
