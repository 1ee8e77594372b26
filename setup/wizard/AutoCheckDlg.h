/*
 * Reloads its four texts every time it is shown, whatever the arrival.
 */
#pragma once
// The USB connection hint page: a picture and four texts.
#include "lang/TextIds.h"
#include "res/resource.h"
#include "ui/DialogEx.h"

class CAutoCheckDlg : public CDialogEx {
 public:
  CAutoCheckDlg() : CDialogEx(IDD_AUTOCHECK) {}

 protected:
  void OnShowPage(PageArrival) override {
    // One holder serves all four texts: a missing text repeats the one before it, or leaves the
    // first control empty.
    std::wstring text;
    SetItemTextFromLanguage(text, IDC_HINT_USB_TITLE, IDS_HINT_USB_TITLE);
    SetItemTextFromLanguage(text, IDC_HINT_USB_TEXT, IDS_HINT_USB_TEXT);
    SetItemTextFromLanguage(text, IDC_STATIC, IDS_HINT_OTHER_TITLE);
    SetItemTextFromLanguage(text, IDC_HINT_OTHER_TEXT, IDS_HINT_OTHER_TEXT);
  }
};
