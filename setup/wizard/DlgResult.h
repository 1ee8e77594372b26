#pragma once
// The result page: a bold title, a wrapped text below it and a smiling or a
// sad face. The main dialog fills the three public members.
#include <string>

#include "ui/DialogEx.h"
#include "ui/Font.h"

class CDlgResult : public CDialogEx {
 public:
  CDlgResult();

  std::wstring Title;
  std::wstring Body;
  int Success = 0;

 protected:
  BOOL OnInitDialog() override;
  bool OnPaint() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  CFont BodyFont;
  CFont TitleFont;
};
