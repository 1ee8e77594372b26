#pragma once
// The dialog base of the installer's pages and of its main dialog.
//
// A dialog comes from a template id and lives either as a child page
// (Create: created once, then shown and hidden by its host) or as a modal
// dialog (DoModal: its own message loop, so PreTranslateMessage sees posted
// messages before the dialog manager does).
//
// A derived class:
//   - overrides OnInitDialog to fill its controls (call the base first);
//   - as a page, overrides OnShowPage to fill its controls from the state it
//     shows each time its host shows it (ShowPage);
//   - routes control notifications from OnCommand, usually through a static
//     table of CommandRoute entries and RouteCommand, falling back to the base
//     (which maps IDOK and IDCANCEL to OnOK and OnCancel);
//   - overrides OnPaint (returning true) when it paints or repaints controls;
//   - overrides OnWndMsg for any other message (call the base for the rest).
#include <windows.h>

#include <cstddef>
#include <string>

// How the wizard comes to a page: moving on from the step before it, or
// returning to it (Back, or a further installation).
enum class PageArrival { MovingOn, Returning };

class CDialogEx {
 public:
  explicit CDialogEx(UINT templateId);
  CDialogEx(const CDialogEx&) = delete;
  CDialogEx& operator=(const CDialogEx&) = delete;
  virtual ~CDialogEx();

  // Creates the dialog as a child page of parent, as invisible as its
  // template says. False when the template is missing or creation failed.
  bool Create(HWND parent);
  // Runs the dialog modally with owner disabled meanwhile; returns the value
  // given to EndDialog, or -1 when the dialog could not be created.
  INT_PTR DoModal(HWND owner = nullptr);
  // Ends a modal run; a child page is only hidden.
  void EndDialog(INT_PTR result);

  HWND GetSafeHwnd() const { return hwnd_; }
  UINT TemplateId() const { return templateId_; }

  // Window and control helpers.
  HWND Item(int id) const;
  std::wstring ItemText(int id) const;
  void SetItemText(int id, const std::wstring& text) const;
  // Loads language string stringId into holder (unchanged when missing) and
  // gives the control whatever holder then holds: one holder serves a run of
  // controls, so a missing string repeats the text before it.
  void SetItemTextFromLanguage(std::wstring& holder, int id, unsigned stringId) const;
  void EnableItem(int id, bool enable) const;
  void ShowItem(int id, bool show) const;
  bool IsItemChecked(int id) const;
  void CheckItem(int id, bool checked) const;
  void Show(bool show) const;
  // Lets the page refresh itself (OnShowPage), then shows it.
  void ShowPage(PageArrival arrival);
  void MoveTo(const RECT& rect) const;
  void Invalidate() const;
  int ShowMessage(const std::wstring& text, const std::wstring& caption, UINT type) const;

  // Where templates (and so the bitmaps they name) are looked up first; the
  // program's own module is the fallback.
  static void SetResourceModule(HMODULE module) { resourceModule_ = module; }
  static HMODULE ResourceModule() { return resourceModule_; }

 protected:
  virtual BOOL OnInitDialog() { return TRUE; }
  virtual void OnShowPage(PageArrival) {}
  // True when the notification was handled.
  virtual bool OnCommand(WORD id, WORD code);
  virtual bool OnPaint() { return false; }
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  // A message of the modal loop before the dialog manager sees it; true
  // consumes it.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Every message of the dialog; true when handled, with *result the value
  // the message returns.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND CreateFromTemplate(HWND parent);

  UINT templateId_;
  HWND hwnd_ = nullptr;
  bool modal_ = false;
  bool ended_ = false;
  INT_PTR result_ = -1;
  static HMODULE resourceModule_;
};

// One line of a page's notification table.
template <class Page>
struct CommandRoute {
  WORD id;
  WORD code;
  void (Page::*handler)();
};

// Calls the handler that the table names for (id, code); false when none does.
template <class Page, std::size_t N>
bool RouteCommand(Page* page, const CommandRoute<Page> (&routes)[N], WORD id, WORD code) {
  for (const auto& route : routes) {
    if (route.id == id && route.code == code) {
      (page->*route.handler)();
      return true;
    }
  }
  return false;
}
