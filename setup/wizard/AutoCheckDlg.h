#pragma once
// The USB connection hint page: a picture and four texts.
#include "res/resource.h"
#include "ui/DialogEx.h"

class CAutoCheckDlg : public CDialogEx {
 public:
  CAutoCheckDlg() : CDialogEx(IDD_AUTOCHECK) {}

 protected:
  void OnShowPage(PageArrival) override {
    std::wstring text;
    SetItemTextFromLanguage(text, IDC_HINT_USB_TITLE, 170);
    SetItemTextFromLanguage(text, IDC_HINT_USB_TEXT, 171);
    SetItemTextFromLanguage(text, IDC_STATIC, 172);
    SetItemTextFromLanguage(text, IDC_HINT_OTHER_TEXT, 173);
  }
};
