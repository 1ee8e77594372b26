/*
 * Win32 plumbing under every dialog. DialogProc ties each window to its CDialogEx through
 * DWLP_USER on WM_INITDIALOG, sends every message to the virtual OnWndMsg, and on WM_NCDESTROY
 * clears hwnd_ and sets ended_. DoModal runs its own GetMessageW loop until ended_ is set, by
 * EndDialog or by the window's destruction; Create leaves the dialog to the host's loop, where
 * EndDialog only hides it. A template comes from the resource module when that module holds it,
 * else from the executable.
 */
#include "ui/DialogEx.h"

#include "app/LanguageString.h"

HMODULE CDialogEx::resourceModule_ = nullptr;

CDialogEx::CDialogEx(UINT templateId) : templateId_(templateId) {}

CDialogEx::~CDialogEx() {
  // DWLP_USER is cleared before DestroyWindow so the destruction messages find no object and go to
  // default handling.
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
    DestroyWindow(hwnd_);
  }
}

HWND CDialogEx::CreateFromTemplate(HWND parent) {
  HMODULE module = resourceModule_;
  // The fallback is per template: a resource module lacking this one still serves the others.
  if (!module || !FindResourceW(module, MAKEINTRESOURCEW(templateId_), RT_DIALOG))
    module = GetModuleHandleW(nullptr);
  // The object pointer rides in as the WM_INITDIALOG lParam, which DialogProc stores in DWLP_USER.
  return CreateDialogParamW(module, MAKEINTRESOURCEW(templateId_), parent, DialogProc,
                            reinterpret_cast<LPARAM>(this));
}

bool CDialogEx::Create(HWND parent) {
  modal_ = false;
  return CreateFromTemplate(parent) != nullptr;
}

INT_PTR CDialogEx::DoModal(HWND owner) {
  modal_ = true;
  // Resetting both lets the same object run DoModal again after an earlier run ended.
  ended_ = false;
  result_ = -1;
  if (!CreateFromTemplate(owner)) return -1;
  // EnableWindow returns nonzero when the window was already disabled, so only an owner that was
  // enabled before is re-enabled afterwards.
  const bool ownerWasEnabled = owner && !EnableWindow(owner, FALSE);
  // A dialog that ended, or was destroyed, during WM_INITDIALOG is never shown.
  if (!ended_) ShowWindow(hwnd_, SW_SHOWNORMAL);
  MSG msg;
  while (!ended_) {
    // GetMessageW returns 0 for WM_QUIT and -1 on error; either ends the run with result_ as it
    // then stands.
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // Leave WM_QUIT for the loop around us.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // PreTranslateMessage gets first refusal, then IsDialogMessageW handles Tab, Enter and Esc
    // navigation.
    if (PreTranslateMessage(&msg) || IsDialogMessageW(hwnd_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The owner is enabled again before the dialog is destroyed, so activation can return to it.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  // hwnd_ is already null when the window was destroyed during the loop.
  if (hwnd_) DestroyWindow(hwnd_);
  modal_ = false;
  return result_;
}

void CDialogEx::EndDialog(INT_PTR result) {
  result_ = result;
  if (!modal_) {
    Show(false);
    return;
  }
  ended_ = true;
  // A message sent from another thread is handled inside GetMessageW, which
  // then goes on waiting: wake the loop so that it sees the end.
  PostMessageW(hwnd_, WM_NULL, 0, 0);
}

HWND CDialogEx::Item(int id) const { return GetDlgItem(hwnd_, id); }

std::wstring CDialogEx::ItemText(int id) const {
  HWND item = Item(id);
  if (!item) return {};
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
  return text;
}

void CDialogEx::SetItemText(int id, const std::wstring& text) const { SetDlgItemTextW(hwnd_, id, text.c_str()); }

void CDialogEx::SetItemTextFromLanguage(std::wstring& holder, int id, unsigned stringId) const {
  LoadLanguageString(holder, stringId);
  SetItemText(id, holder);
}

void CDialogEx::EnableItem(int id, bool enable) const { EnableWindow(Item(id), enable ? TRUE : FALSE); }

void CDialogEx::ShowItem(int id, bool show) const { ShowWindow(Item(id), show ? SW_SHOW : SW_HIDE); }

bool CDialogEx::IsItemChecked(int id) const { return IsDlgButtonChecked(hwnd_, id) == BST_CHECKED; }

void CDialogEx::CheckItem(int id, bool checked) const {
  CheckDlgButton(hwnd_, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CDialogEx::Show(bool show) const { ShowWindow(hwnd_, show ? SW_SHOW : SW_HIDE); }

void CDialogEx::ShowPage(PageArrival arrival) {
  OnShowPage(arrival);
  Show(true);
}

void CDialogEx::MoveTo(const RECT& rect) const {
  MoveWindow(hwnd_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void CDialogEx::Invalidate() const { InvalidateRect(hwnd_, nullptr, TRUE); }

int CDialogEx::ShowMessage(const std::wstring& text, const std::wstring& caption, UINT type) const {
  return MessageBoxW(hwnd_, text.c_str(), caption.c_str(), type);
}

bool CDialogEx::OnCommand(WORD id, WORD code) {
  // Enter and Esc arrive from the dialog manager as IDOK and IDCANCEL with code 0, which equals
  // BN_CLICKED, so they also reach OnOK and OnCancel.
  if (code != BN_CLICKED) return false;
  if (id == IDOK) {
    OnOK();
    return true;
  }
  if (id == IDCANCEL) {
    OnCancel();
    return true;
  }
  return false;
}

BOOL CDialogEx::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CDialogEx::OnWndMsg(UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
  switch (message) {
    case WM_INITDIALOG:
      *result = OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      *result = 0;
      return OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_PAINT:
      *result = 0;
      return OnPaint() ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK CDialogEx::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no object yet and return FALSE.
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<CDialogEx*>(lParam);
    dialog->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
  }
  auto* dialog = reinterpret_cast<CDialogEx*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  if (!dialog) return FALSE;
  if (message == WM_NCDESTROY) {
    dialog->hwnd_ = nullptr;
    dialog->ended_ = true;
    return FALSE;
  }
  LRESULT result = 0;
  // An unhandled message returns FALSE so the default dialog processing applies.
  if (!dialog->OnWndMsg(message, wParam, lParam, &result)) return FALSE;
  switch (message) {
    // These return their value directly; every other message through DWLP_MSGRESULT.
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORMSGBOX:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      return static_cast<INT_PTR>(result);
    default:
      SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
      return TRUE;
  }
}
