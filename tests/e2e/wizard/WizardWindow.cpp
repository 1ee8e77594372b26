/*
 * Drives a running Setup.exe from outside for end-to-end tests. Start launches the process and
 * finds its main dialog by enumerating top-level windows that belong to that process id. It keeps
 * the process handle, the id and the main window, and every later call uses them, so Start must
 * succeed first. Pages are child dialogs of the main window, told apart by probing for a control
 * that only that page has, and each page query looks the page window up again. Clicks and
 * selections arrive as WM_COMMAND notifications like real input, and Settle waits for the wizard
 * to handle and paint them.
 */
#include "WizardWindow.h"

#include <cstdio>
#include <vector>

#include "Screenshot.h"
#include "TestEnvironment.h"
#include "res/resource.h"

namespace wizard {

namespace {

// Milliseconds between checks in WaitFor, so a wait can run past its limit by up to about this
// much.
constexpr DWORD kPoll = 100;

// A control that only that page has, in the order pages are told apart
// (the label settings share some numbers with the receipt settings).
struct PageMark {
  Page page;
  int id;
};
// PageOf takes the first entry whose control the page has, so when a page holds controls of two
// entries, the earlier entry names it.
constexpr PageMark kPageMarks[] = {
    {Page::Hint, IDC_HINT_PICTURE},     {Page::SeveralPrinters, IDC_TEST_PRINT},
    {Page::Printer, IDC_TYPE_LIST},     {Page::Port, IDC_PORT_LIST},
    {Page::Summary, IDC_PRINTER_NAME},  {Page::Result, IDC_FAILURE_PICTURE},
    {Page::ReceiptSettings, IDC_LOGO},  {Page::LabelSettings, IDC_VERTICAL_OFFSET},
};

// Dialogs built from templates carry the system dialog class name compared here; a 16-character
// buffer cuts longer class names short, and those then compare unequal.
bool IsDialog(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return std::wstring(name) == L"#32770";
}

// Looks only at direct children of the main window, in z-order, and keeps the dialogs among them
// (the pages); buttons and other plain controls are skipped.
std::vector<HWND> ChildPages(HWND main) {
  std::vector<HWND> pages;
  for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsDialog(child)) pages.push_back(child);
  return pages;
}

// None when the window has none of the marked controls.
Page PageOf(HWND page) {
  for (const PageMark& mark : kPageMarks)
    if (GetDlgItem(page, mark.id)) return mark.page;
  return Page::None;
}

// A timed message so a hung wizard costs at most 5 seconds; on timeout or failure the result is
// empty. At most 511 characters come back, and resizing to the copied length drops the unused
// nulls.
std::wstring WindowText(HWND window) {
  std::wstring text(512, L'\0');
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_BLOCK, 5000,
                           &length))
    return {};
  text.resize(length);
  return text;
}

// Input and result of FindProcessDialog: the process to match, one window to skip, whether the
// wanted dialog must have the page area (the main window) or must lack it (pop-ups), and the first
// match.
struct WindowSearch {
  DWORD processId;
  HWND exclude;
  bool needsPageArea;
  HWND found;
};

// EnumWindows callback: returning FALSE stops the enumeration at the first visible dialog of the
// process that passes the page-area test, and TRUE moves on to the next window.
BOOL CALLBACK FindProcessDialog(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || window == search->exclude || !IsWindowVisible(window) || !IsDialog(window))
    return TRUE;
  // With needsPageArea false, a message box is accepted but the main window, which has the page
  // area, is not.
  if (search->needsPageArea != (GetDlgItem(window, IDC_PAGE_AREA) != nullptr)) return TRUE;
  search->found = window;
  return FALSE;
}

// Checks before each sleep and once more after the limit is reached, so a zero limit still checks
// once; a 250 ms limit checks at 0, 100, 200 and 300 ms.
bool WaitFor(DWORD milliseconds, const auto& condition) {
  for (DWORD waited = 0;; waited += kPoll) {
    if (condition()) return true;
    if (waited >= milliseconds) return false;
    Sleep(kPoll);
  }
}

}  // namespace

// Names for test output; None and any value not listed give "none".
const char* PageName(Page page) {
  switch (page) {
    case Page::Hint: return "hint";
    case Page::SeveralPrinters: return "several-printers";
    case Page::Printer: return "printer";
    case Page::Port: return "port";
    case Page::ReceiptSettings: return "receipt-settings";
    case Page::LabelSettings: return "label-settings";
    case Page::Summary: return "summary";
    case Page::Result: return "result";
    default: return "none";
  }
}

// Runs only while the process is alive. The wait of up to 10 s lets it end before the member
// handle is closed.
WizardWindow::~WizardWindow() {
  if (!Running()) return;
  TerminateProcess(process_.get(), 1);
  WaitForSingleObject(process_.get(), 10000);
}

bool WizardWindow::Start(const std::wstring& folder) {
  // The quotes keep a folder with spaces as one argument. CreateProcessW may write into the
  // command line, so it gets the string's own mutable buffer, and the working directory is the
  // folder.
  std::wstring commandLine = L"\"" + folder + L"\\Setup.exe\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &process)) {
    std::fprintf(stderr, "Setup.exe did not start: error %lu\n", GetLastError());
    return false;
  }
  // The thread handle isn't used; wrapping it closes it when Start returns.
  const win32::UniqueHandle thread(process.hThread);
  process_.reset(process.hProcess);
  processId_ = process.dwProcessId;
  WindowSearch search{processId_, nullptr, true, nullptr};
  // Up to a minute, but it stops early if the process ends, so a crash doesn't cost the whole
  // wait.
  const bool found = WaitFor(60000, [&] {
    EnumWindows(FindProcessDialog, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr || !Running();
  });
  main_ = search.found;
  if (!found || !main_) {
    // Why, for the test's output: a program that ended says how.
    DWORD code = 0;
    if (!Running() && GetExitCodeProcess(process_.get(), &code))
      std::fprintf(stderr, "Setup.exe ended before its window showed: exit code 0x%08lX\n", code);
    else
      std::fprintf(stderr, "Setup.exe showed no window in time\n");
    return false;
  }
  // The first page is handled and painted before callers look at it.
  Settle();
  return true;
}

// False before Start (no handle) and once the process has ended; the zero timeout only probes.
bool WizardWindow::Running() const {
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

long WizardWindow::WaitForExit(DWORD milliseconds) {
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process_.get(), milliseconds) != WAIT_OBJECT_0 || !GetExitCodeProcess(process_.get(), &code))
    return -1;
  return static_cast<long>(code);
}

// Posted, so this call doesn't block on the Cancel handler; WaitForExit does the waiting.
long WizardWindow::Exit(DWORD milliseconds) {
  PostClick(IDCANCEL);
  return WaitForExit(milliseconds);
}

// Hidden pages count too, so a page can be read before it is on show; null when no child dialog
// matches.
HWND WizardWindow::PageWindow(Page page) const {
  for (HWND child : ChildPages(main_))
    if (PageOf(child) == page) return child;
  return nullptr;
}

// None when no page is visible.
Page WizardWindow::ShownPage() const {
  Page shown = Page::None;
  for (HWND child : ChildPages(main_)) {
    if (!IsWindowVisible(child)) continue;
    // Two pages on show at once is a fault of its own.
    if (shown != Page::None) return Page::None;
    shown = PageOf(child);
  }
  return shown;
}

bool WizardWindow::WaitForPage(Page page, DWORD milliseconds) const {
  return WaitFor(milliseconds, [&] { return ShownPage() == page; });
}

std::wstring WizardWindow::Caption() const { return WindowText(main_); }

std::wstring WizardWindow::ItemText(int id) const { return WindowText(GetDlgItem(main_, id)); }

bool WizardWindow::ItemEnabled(int id) const { return IsWindowEnabled(GetDlgItem(main_, id)) != FALSE; }

// A disabled button returns false and nothing is sent. The message carries the id, BN_CLICKED and
// the button handle, as a real button's notification does, and it waits up to 30 s for the handler
// before Settle.
bool WizardWindow::Click(int id) const {
  if (!ItemEnabled(id)) return false;
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(main_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(main_, id)),
                      SMTO_BLOCK, 30000, &ignored);
  Settle();
  return true;
}

void WizardWindow::PostClick(int id) const {
  PostMessageW(main_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(main_, id)));
}

std::wstring WizardWindow::PageText(Page page, int id) const { return WindowText(GetDlgItem(PageWindow(page), id)); }

void WizardWindow::SetPageText(Page page, int id, const std::wstring& text) const {
  SendMessageW(GetDlgItem(PageWindow(page), id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool WizardWindow::PageItemVisible(Page page, int id) const {
  return IsWindowVisible(GetDlgItem(PageWindow(page), id)) != FALSE;
}

bool WizardWindow::PageItemEnabled(Page page, int id) const {
  return IsWindowEnabled(GetDlgItem(PageWindow(page), id)) != FALSE;
}

bool WizardWindow::PageItemChecked(Page page, int id) const {
  return SendMessageW(GetDlgItem(PageWindow(page), id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Inside means the intersection of the two screen rectangles equals the control's own; with a page
// spanning x 0–400 and a control at 380–420, the intersection is 380–400, so the result is false.
bool WizardWindow::PageItemInsidePage(Page page, int id) const {
  RECT pageRect = {}, item = {}, both = {};
  const HWND pageWindow = PageWindow(page);
  GetWindowRect(pageWindow, &pageRect);
  GetWindowRect(GetDlgItem(pageWindow, id), &item);
  return IntersectRect(&both, &pageRect, &item) && EqualRect(&both, &item);
}

// Passing -1 searches from the start of the list. Setting the selection by message raises no
// notification, so LBN_SELCHANGE is sent to the page by hand, as the list would after a user's
// click.
bool WizardWindow::ChooseListEntry(Page page, int id, const std::wstring& text) const {
  const HWND pageWindow = PageWindow(page);
  const HWND list = GetDlgItem(pageWindow, id);
  const LRESULT index = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(text.c_str()));
  if (index == LB_ERR) return false;
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(pageWindow, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  return true;
}

bool WizardWindow::ChooseComboEntry(Page page, int id, int index) const {
  const HWND pageWindow = PageWindow(page);
  const HWND combo = GetDlgItem(pageWindow, id);
  // CB_ERR for an index past the end; success is again followed by a hand-sent CBN_SELCHANGE to
  // the page.
  if (SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR) return false;
  SendMessageW(pageWindow, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  return true;
}

std::wstring WizardWindow::SelectedListEntry(Page page, int id) const {
  const HWND list = GetDlgItem(PageWindow(page), id);
  const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return {};
  // Sized from LB_GETTEXTLEN plus one for the terminator, then cut to the length LB_GETTEXT
  // reports; empty when nothing is selected.
  std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, index, 0)) + 1, L'\0');
  text.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

int WizardWindow::ListCount(Page page, int id) const {
  return static_cast<int>(SendMessageW(GetDlgItem(PageWindow(page), id), LB_GETCOUNT, 0, 0));
}

void WizardWindow::ClickPageButton(Page page, int id) const {
  // BM_CLICK puts the button through a real press, so it sends its own BN_CLICKED to the page.
  SendMessageW(GetDlgItem(PageWindow(page), id), BM_CLICK, 0, 0);
  Settle();
}

HWND WizardWindow::WaitForPopup(DWORD milliseconds) const {
  // Skips the main window and wants a dialog without the page area; null if none appears in time.
  WindowSearch search{processId_, main_, false, nullptr};
  WaitFor(milliseconds, [&] {
    EnumWindows(FindProcessDialog, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  });
  return search.found;
}

std::wstring WizardWindow::StaticTexts(HWND window) {
  std::wstring texts;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    // Direct children only, in z-order, with class names matched case-insensitively; each text
    // ends in a newline, and the result is empty when there are none.
    if (_wcsicmp(name, L"Static") == 0) texts += WindowText(child) + L"\n";
  }
  return texts;
}

void WizardWindow::Settle() const {
  DWORD_PTR ignored = 0;
  // Returns only once the wizard's thread takes messages again, i.e. it has left the handler it
  // was in; each wait is capped at 10 s.
  SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &ignored);
  // Paints pending invalid regions of the window and all its children now; the second WM_NULL
  // waits for that painting to finish.
  RedrawWindow(main_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &ignored);
}

bool WizardWindow::Screenshot(const std::string& name) const {
  const std::string dir = testenv::Variable("TESSALY_SCREENS");
  // Screenshots are optional: without the variable nothing is captured, and the call counts as
  // success.
  if (dir.empty()) return true;
  Settle();
  return testenv::CaptureWindow(main_, true, dir, name);
}

}  // namespace wizard
