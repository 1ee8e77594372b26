/*
 * Hosts wizard pages for the tests: a frameless popup created on first use becomes the parent of
 * each page Open creates, and Pump forces paints and drains the thread's queue so reads and
 * captures see a settled page. Click and the Select helpers set a control's state, then send the
 * parent the WM_COMMAND notification the control itself would send, so the page's own handlers
 * run. MessageBoxCatcher installs a thread CBT hook that records and closes message boxes through
 * a file-level log and hook handle, so only one catcher may live at a time. Capture copies the
 * page's client area through a 32-bit DIB.
 */
#include "PageHost.h"

#include <commctrl.h>

#include <cstdlib>

#include "Screenshot.h"
#include "TestEnvironment.h"
#include "app/InstallerContext.h"
#include "app/LanguageString.h"
#include "common/win32/Handles.h"

namespace pagehost {
namespace {

HWND Host() {
  // Created once, on the first call, by the static initializer; the internet classes are needed
  // for the IP address control.
  static HWND host = [] {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = L"TessalyPageHost";
    RegisterClassW(&wc);
    // A popup without frame: a picture of the host is a picture of the page.
    HWND w = CreateWindowExW(0, wc.lpszClassName, L"page host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40,
                             40, 500, 400, nullptr, nullptr, wc.hInstance, nullptr);
    return w;
  }();
  return host;
}

// Each buffer holds the reported length plus one for the terminator and is then cut to the count
// the text message returns. For "USB001", the length is 6, the buffer holds 7 and the result is 6
// characters.
std::vector<std::wstring> Entries(HWND control, UINT countMessage, UINT lengthMessage, UINT textMessage) {
  std::vector<std::wstring> entries;
  const int count = static_cast<int>(SendMessageW(control, countMessage, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::wstring text(static_cast<size_t>(SendMessageW(control, lengthMessage, i, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(SendMessageW(control, textMessage, i, reinterpret_cast<LPARAM>(text.data()))));
    entries.push_back(text);
  }
  return entries;
}

std::vector<SeenMessage>* catcherLog = nullptr;
HHOOK catcherHook = nullptr;

std::wstring WindowText(HWND w) {
  wchar_t text[1024] = {};
  GetWindowTextW(w, text, 1024);
  return text;
}

// Only window activations while a catcher exists are inspected; #32770 is the dialog class that
// message boxes use. The posted IDOK closes the box once its own modal loop runs, so the code
// under test continues.
LRESULT CALLBACK CatchMessageBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && catcherLog) {
    HWND box = reinterpret_cast<HWND>(wParam);
    wchar_t cls[32] = {};
    GetClassNameW(box, cls, 32);
    if (std::wstring(cls) == L"#32770") {
      SeenMessage seen{WindowText(box), L"", false};
      // The text is the static with the longest text; the icon a static with SS_ICON.
      for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        GetClassNameW(child, cls, 32);
        if (_wcsicmp(cls, L"Static") != 0) continue;
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
          seen.hasInformationIcon = SendMessageW(child, STM_GETICON, 0, 0) ==
                                    reinterpret_cast<LRESULT>(LoadIconW(nullptr, IDI_INFORMATION));
          continue;
        }
        const std::wstring text = WindowText(child);
        if (text.size() > seen.text.size()) seen.text = text;
      }
      catcherLog->push_back(seen);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  }
  // Every event, caught or not, is passed on down the hook chain.
  return CallNextHookEx(catcherHook, code, wParam, lParam);
}

std::string ScreensDir() {
  std::string dir = testenv::Variable("TESSALY_SCREENS");
  return dir.empty() ? testenv::Variable("TESSALY_BUILD") + "/screens" : dir;
}

}  // namespace

void UseLanguage(bool chinese) {
  // The static local loads the library only on the first call; later calls just switch the
  // globals.
  static HMODULE library = LoadLibraryW(L"Ozmira.dll");
  LanguageModule = library;
  ChineseUi = chinese ? 1 : 0;
  StringLanguage = chinese ? 2052 : 1033;
}

std::wstring Text(unsigned id) {
  std::wstring text;
  LoadLanguageString(text, id);
  return text;
}

// The host is resized to the page's outer size and the page is moved to the host's origin, so the
// host shows exactly the page.
bool Open(CDialogEx& page) {
  if (!page.Create(Host())) return false;
  RECT r;
  GetWindowRect(page.GetSafeHwnd(), &r);
  SetWindowPos(Host(), HWND_TOP, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE);
  SetWindowPos(page.GetSafeHwnd(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  page.Show(true);
  Pump();
  return true;
}

void Pump() {
  // RDW_UPDATENOW paints synchronously before the queue is drained. Messages posted while
  // dispatching are also handled, because the loop runs until the queue is empty.
  RedrawWindow(Host(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Click(const CDialogEx& page, int id) {
  HWND button = page.Item(id);
  // Radio buttons change their check as a user's click would.
  const LONG type = GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK;
  // Checks the clicked radio and clears the others in that id range before the notification goes
  // out, as a user's click would leave them.
  if (type == BS_AUTORADIOBUTTON) CheckRadioButton(page.GetSafeHwnd(), 1003, 1007, id);
  SendMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void SelectListEntry(const CDialogEx& page, int id, int index) {
  SendMessageW(page.Item(id), LB_SETCURSEL, index, 0);
  SendMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(page.Item(id)));
}

void SelectComboEntry(const CDialogEx& page, int id, int index) {
  SendMessageW(page.Item(id), CB_SETCURSEL, index, 0);
  SendMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(page.Item(id)));
}

std::vector<std::wstring> ListEntries(const CDialogEx& page, int id) {
  return Entries(page.Item(id), LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::vector<std::wstring> ComboEntries(const CDialogEx& page, int id) {
  return Entries(page.Item(id), CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

int ListSelection(const CDialogEx& page, int id) {
  return static_cast<int>(SendMessageW(page.Item(id), LB_GETCURSEL, 0, 0));
}

int ComboSelection(const CDialogEx& page, int id) {
  return static_cast<int>(SendMessageW(page.Item(id), CB_GETCURSEL, 0, 0));
}

bool IsShown(const CDialogEx& page, int id) { return IsWindowVisible(page.Item(id)) != FALSE; }

MessageBoxCatcher::MessageBoxCatcher() {
  catcherLog = new std::vector<SeenMessage>;
  // The hook is limited to the current thread.
  catcherHook = SetWindowsHookExW(WH_CBT, CatchMessageBox, nullptr, GetCurrentThreadId());
}

MessageBoxCatcher::~MessageBoxCatcher() {
  // Unhooked before the log is freed, so the hook procedure never sees a deleted log.
  UnhookWindowsHookEx(catcherHook);
  delete catcherLog;
  catcherLog = nullptr;
}

// Valid only while this catcher lives, because the log is deleted with it.
const std::vector<SeenMessage>& MessageBoxCatcher::Seen() const { return *catcherLog; }

Pixels Capture(const CDialogEx& page) {
  Pump();
  RECT r;
  GetClientRect(page.GetSafeHwnd(), &r);
  Pixels pixels;
  pixels.width = r.right;
  pixels.height = r.bottom;
  pixels.rgb.resize(static_cast<size_t>(pixels.width) * pixels.height);
  const win32::ClientDC source(page.GetSafeHwnd());
  const win32::CreatedDC memory(CreateCompatibleDC(source.get()));
  BITMAPINFO info = {};
  // The negative height makes the DIB top-down, so row 0 of rgb is the top of the page.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), pixels.width, -pixels.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const win32::GdiObject bitmap(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const win32::SelectedObject selected(memory.get(), bitmap.get());
  BitBlt(memory.get(), 0, 0, pixels.width, pixels.height, source.get(), 0, 0, SRCCOPY);
  // Flushes pending GDI work so the bits hold the copied image before they are read.
  GdiFlush();
  const auto* raw = static_cast<const unsigned*>(bits);
  // Each 32-bit pixel is 0x00RRGGBB after dropping the top byte.
  for (size_t i = 0; i < pixels.rgb.size(); ++i) pixels.rgb[i] = raw[i] & 0xFFFFFF;
  return pixels;
}

bool SaveScreenshot(const std::string& name) {
  Pump();
  return testenv::CaptureWindow(Host(), false, ScreensDir(), name);
}

}  // namespace pagehost
