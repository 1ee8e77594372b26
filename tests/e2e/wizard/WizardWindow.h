#pragma once
// Setup.exe's wizard seen from outside, as a person sees it: its windows, the
// page on show, the buttons and the texts of the controls. Commands reach the
// wizard as the clicks would, through its message queue.
#include <windows.h>

#include <string>

#include "common/win32/Handles.h"

namespace wizard {

enum class Page { None, Hint, SeveralPrinters, Printer, Port, ReceiptSettings, LabelSettings, Summary, Result };
const char* PageName(Page page);

class WizardWindow {
 public:
  WizardWindow() = default;
  WizardWindow(const WizardWindow&) = delete;
  WizardWindow& operator=(const WizardWindow&) = delete;
  // Kills the program if it still runs: the last resort after Exit.
  ~WizardWindow();

  // Starts <folder>\Setup.exe in folder and waits for its main window.
  bool Start(const std::wstring& folder);
  HWND Main() const { return main_; }
  bool Running() const;
  // Waits for the program to end; its exit code, or -1.
  long WaitForExit(DWORD milliseconds);
  // Presses Exit as a user would and waits for the program to end; its exit
  // code, or -1 when it did not end in time.
  long Exit(DWORD milliseconds);

  Page ShownPage() const;
  HWND PageWindow(Page page) const;
  // Waits until page is shown (after an installation, say).
  bool WaitForPage(Page page, DWORD milliseconds) const;

  std::wstring Caption() const;
  std::wstring ItemText(int id) const;  // a control of the main window
  bool ItemEnabled(int id) const;
  // A click on Back, Next or Exit: handled before this returns. False when
  // the button is disabled (nobody can click it).
  bool Click(int id) const;
  // The same click without waiting for its handling (for clicks that open a
  // message box).
  void PostClick(int id) const;

  // Controls of a page.
  std::wstring PageText(Page page, int id) const;
  void SetPageText(Page page, int id, const std::wstring& text) const;
  bool PageItemVisible(Page page, int id) const;
  bool PageItemEnabled(Page page, int id) const;
  bool PageItemChecked(Page page, int id) const;
  // Whether a control lies wholly within its page, which the page area clips.
  bool PageItemInsidePage(Page page, int id) const;
  // Selects the entry of a list box or drop-down list that equals text, and
  // tells the page as a click would; false when there is none.
  bool ChooseListEntry(Page page, int id, const std::wstring& text) const;
  bool ChooseComboEntry(Page page, int id, int index) const;
  std::wstring SelectedListEntry(Page page, int id) const;
  int ListCount(Page page, int id) const;
  void ClickPageButton(Page page, int id) const;

  // Another dialog of the program (message box, About box): the first
  // visible one that is not the main window, waited for; null when none.
  HWND WaitForPopup(DWORD milliseconds) const;
  // Every static text of a window, one per line.
  static std::wstring StaticTexts(HWND window);

  // The main window's client area as <TESSALY_SCREENS>/<name>.png.
  bool Screenshot(const std::string& name) const;
  // Waits until the program has handled everything sent so far and painted.
  void Settle() const;

 private:
  win32::UniqueHandle process_;
  DWORD processId_ = 0;
  HWND main_ = nullptr;
};

}  // namespace wizard
