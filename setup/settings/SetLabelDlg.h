#pragma once
// The label settings page: paper type and label size in millimetres, checked
// and stored in dots. It starts from fixed defaults each time the wizard moves
// on to it.
#include <string>

#include "app/Selection.h"
#include "ui/DialogEx.h"

class CSetLabelDlg : public CDialogEx {
 public:
  explicit CSetLabelDlg(const Selection& selection);

  void ResetPage();
  // True when width and height each come to at least 80 dots.
  bool ValidateSize() const;
  // Sizes in dots, with the selected model's printable width.
  void SavePageConfig();

  // What the wizard says when ValidateSize refused the size: language text
  // IDS_LABEL_TOO_SMALL, or a plain English text when the language library
  // lacks it.
  static std::wstring SizeRefusal();

 protected:
  void OnShowPage(PageArrival arrival) override;

 private:
  int UnitSelection() const;

  const Selection& selection_;
};
