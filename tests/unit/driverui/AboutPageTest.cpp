// The About page made for real from the plug-in's dialog template inside a
// property sheet, and the calibration message behind its hidden button.
#include <gtest/gtest.h>

#include "PluginHost.h"

#include <commctrl.h>

#include <map>
#include <string>

namespace {

// Reads at most 259 characters plus the terminator, which is enough for the captions and labels
// compared here; longer text would come back cut short.
std::wstring WindowText(HWND window) {
  wchar_t text[260] = L"";
  GetWindowTextW(window, text, 260);
  return text;
}

// Gives the window class name, for example "Static" or "Button", which is how the page's children
// are told apart below.
std::wstring ClassOf(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

// What the message boxes that came up looked like; each is closed with OK.
struct MessageBoxSeen {
  std::wstring caption, text;
  HWND owner;
  // hasCancel is set only when a Cancel control exists and is visible, so a box that shows OK
  // alone records false.
  bool hasOk, hasCancel;
};
// Filled by the hook and cleared in SetUp and before each case, so a test reads only the boxes its
// own action raised.
std::vector<MessageBoxSeen> boxesSeen;
HWND hostSheet = nullptr;  // activated again when a box closes; not a box

// CBT hook on the test thread: when a window other than the sheet is activated, it records that
// box's caption, text, owner and buttons, then posts IDOK. The box's modal loop picks up the
// posted OK and ends, so the SendMessageW that raised the box returns instead of blocking the
// test.
LRESULT CALLBACK CloseMessageBoxes(int code, WPARAM wParam, LPARAM lParam) {
  const HWND box = reinterpret_cast<HWND>(wParam);
  // Only activation events are handled; for them wParam is the window being activated.
  if (code == HCBT_ACTIVATE && box != hostSheet) {
    const HWND cancel = GetDlgItem(box, IDCANCEL);
    boxesSeen.push_back({WindowText(box), WindowText(GetDlgItem(box, 0xFFFF)), GetWindow(box, GW_OWNER),
                         GetDlgItem(box, IDOK) != nullptr, cancel && IsWindowVisible(cancel)});
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  // Every event is passed on, so the hook only watches and never stops an activation.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class AboutPage : public testing::Test {
 protected:
  // The plug-in's INIT reason must add exactly one page through the host's recording callback.
  // That page description is then turned into a real page, as the common property-sheet library
  // would do, and shown in a modeless sheet so the test keeps running once the sheet is up. The
  // hook goes in last.
  void SetUp() override {
    // Registers the common control classes the sheet and its tab control need before any sheet is
    // created.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    plugin_ = host::CreatePlugin();
    ASSERT_NE(plugin_, nullptr);
    // The recorded calls build up across tests; clearing them makes index 0 the page added by this
    // SetUp.
    host::SheetCalls().clear();
    PROPSHEETUI_INFO info = host::SheetInfo(PROPSHEETUI_REASON_INIT);
    ASSERT_EQ(plugin_->DevicePropertySheets(&info, 0), S_OK);
    ASSERT_EQ(host::SheetCalls().size(), 1u);
    // As the common property-sheet library does with the page it is given.
    HPROPSHEETPAGE page = CreatePropertySheetPageW(reinterpret_cast<PROPSHEETPAGEW*>(host::SheetCalls()[0].page.data()));
    ASSERT_NE(page, nullptr);
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    // With PSH_MODELESS, PropertySheetW returns the sheet window instead of running its own
    // message loop until the sheet closes.
    header.dwFlags = PSH_MODELESS;
    header.pszCaption = L"Printer properties";
    header.nPages = 1;
    header.phpage = &page;
    sheet_ = reinterpret_cast<HWND>(PropertySheetW(&header));
    ASSERT_NE(sheet_, nullptr);
    // With a single page, the current page is the About page.
    page_ = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_NE(page_, nullptr);
    boxesSeen.clear();
    // Set before the hook is installed, so the first activation the hook sees can already be told
    // apart from the sheet.
    hostSheet = sheet_;
    hook_ = SetWindowsHookExW(WH_CBT, CloseMessageBoxes, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook_, nullptr);
  }
  // The hook is removed before the sheet is destroyed, so closing the sheet records nothing; the
  // plug-in is released last, after its page is gone.
  void TearDown() override {
    if (hook_) UnhookWindowsHookEx(hook_);
    if (sheet_) DestroyWindow(sheet_);
    if (plugin_) plugin_->Release();
  }

  // Where the dialog manager puts a control: position and size are converted each on its own.
  RECT DialogRect(int x, int y, int cx, int cy) {
    // Width and height go in as right and bottom so that MapDialogRect scales them as sizes, and
    // are then added to the scaled corner. For (63, 68, 50, 14), left and top come from 63 and 68,
    // right is that left plus the scaled 50, and bottom is that top plus the scaled 14.
    RECT r{x, y, cx, cy};
    MapDialogRect(page_, &r);
    return RECT{r.left, r.top, r.left + r.right, r.top + r.bottom};
  }

  IPrintOemUI* plugin_ = nullptr;
  HWND sheet_ = nullptr, page_ = nullptr;
  HHOOK hook_ = nullptr;
};

// Compared edge by edge, so a failure names the edge that is wrong.
void ExpectRect(const RECT& got, const RECT& want) {
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.top, want.top);
  EXPECT_EQ(got.right, want.right);
  EXPECT_EQ(got.bottom, want.bottom);
}

// Maps the child's screen rectangle into the parent's client coordinates, the space the DialogRect
// values are in; both corners are mapped as two points.
RECT RectIn(HWND parent, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

// Checks the tab title, that there are exactly two static texts at their template positions, and
// that the calibrate button exists but is hidden and disabled.
TEST_F(AboutPage, ShowsVersionTextsAndNoCalibrateButton) {
  TCITEMW tab{};
  wchar_t tabText[64] = L"";
  tab.mask = TCIF_TEXT;
  tab.pszText = tabText;
  tab.cchTextMax = 64;
  // The tab control belongs to the sheet, not the page; item 0 is its only tab.
  const HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETTABCONTROL, 0, 0));
  ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tab)));
  EXPECT_STREQ(tabText, L"About");

  // Keyed by text so the order of the children does not matter; two statics with the same text
  // would collapse into one entry and fail the count below.
  std::map<std::wstring, HWND> statics;
  for (HWND child = GetWindow(page_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) == L"Static") statics[WindowText(child)] = child;
  }
  ASSERT_EQ(statics.size(), 2u);
  ASSERT_TRUE(statics.count(L"Varnel VODI"));
  ASSERT_TRUE(statics.count(L"Driver version 1.0"));
  ExpectRect(RectIn(page_, statics[L"Varnel VODI"]), DialogRect(70, 22, 47, 8));
  ExpectRect(RectIn(page_, statics[L"Driver version 1.0"]), DialogRect(61, 43, 67, 8));
  EXPECT_TRUE(IsWindowVisible(statics[L"Varnel VODI"]));

  const HWND calibrate = GetDlgItem(page_, 1001);
  ASSERT_NE(calibrate, nullptr);
  EXPECT_EQ(ClassOf(calibrate), L"Button");
  EXPECT_EQ(WindowText(calibrate), L"Calibrate");
  ExpectRect(RectIn(page_, calibrate), DialogRect(63, 68, 50, 14));
  // The button is in the template but can be neither seen nor clicked by a user, so the next test
  // sends the click itself.
  EXPECT_FALSE(IsWindowVisible(calibrate));
  EXPECT_FALSE(IsWindowEnabled(calibrate));
}

// The button is disabled, so the click is delivered as a WM_COMMAND sent straight to the page. The
// hook records and closes the box during that call, so boxesSeen is filled by the time it returns.
TEST_F(AboutPage, ClickOnCalibrateShowsTheMessage) {
  const HWND calibrate = GetDlgItem(page_, 1001);
  SendMessageW(page_, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), reinterpret_cast<LPARAM>(calibrate));
  ASSERT_EQ(boxesSeen.size(), 1u);
  const MessageBoxSeen& box = boxesSeen[0];
  EXPECT_EQ(box.caption, L"OEM UI Customization DLL");
  EXPECT_EQ(box.text, L"Printer has been calibrated.");
  // The box is owned by the sheet window, not by the page.
  EXPECT_EQ(box.owner, sheet_);
  EXPECT_TRUE(box.hasOk);
  EXPECT_FALSE(box.hasCancel);
  // Closed again: the page lives on.
  EXPECT_TRUE(IsWindow(page_));
}

// Calls the dialog procedure directly, bypassing the dialog manager, to see its return value.
// FALSE leaves a message to default handling: notifications, other messages and non-click commands
// get FALSE. Any BN_CLICKED gets TRUE, but only a click on control 1001 raises a box.
TEST_F(AboutPage, DialogProcedureAnswers) {
  const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(page_, DWLP_DLGPROC));
  ASSERT_NE(proc, nullptr);
  // A PSN_APPLY notification that appears to come from the sheet.
  NMHDR notify{sheet_, 0, static_cast<UINT>(PSN_APPLY)};
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    INT_PTR answer;
    size_t boxes;
  };
  const Case cases[] = {
      {"notification", WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify), FALSE, 0},
      {"other message", WM_TIMER, 1, 0, FALSE, 0},
      {"calibrate, not a click", WM_COMMAND, MAKEWPARAM(1001, BN_SETFOCUS), 0, FALSE, 0},
      {"other control clicked", WM_COMMAND, MAKEWPARAM(1002, BN_CLICKED), 0, TRUE, 0},
      {"calibrate clicked", WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0, TRUE, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the count belongs to that case alone.
    boxesSeen.clear();
    EXPECT_EQ(proc(page_, c.message, c.wParam, c.lParam), c.answer);
    EXPECT_EQ(boxesSeen.size(), c.boxes);
  }
}
