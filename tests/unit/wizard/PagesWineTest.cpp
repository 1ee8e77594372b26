// The wizard pages created for real as children of a test window, driven with
// their controls' notifications and read back through their controls.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "PageHost.h"
#include "TestEnvironment.h"
#include "WizardFixture.h"
#include "app/InstallerContext.h"
#include "res/resource.h"
#include "wizard/AutoCheckDlg.h"
#include "wizard/DlgResult.h"
#include "wizard/InstallDlg.h"
#include "wizard/MultDlg.h"
#include "wizard/PortDlg.h"
#include "wizard/PortFilter.h"
#include "wizard/PrinterDlg.h"

using namespace pagehost;
using Names = std::vector<std::wstring>;

// Each fixture below relies on WizardFixture for the selection, the model groups and the port
// list.
class PrinterPage : public WizardFixture {};

// Both languages are checked on a fresh page; the model is reset to null so the page's opening
// choice is what gets checked.
TEST_F(PrinterPage, ListsTypesAndNamedModelsInEitherLanguage) {
  for (bool chinese : {false, true}) {
    UseLanguage(chinese);
    selection.Model = nullptr;
    CPrinterDlg page(selection);
    ASSERT_TRUE(Open(page));
    const Names english = {L"Receipt printer", L"Label printer", L"Dot matrix printer", L"Plain", L"Unnamed"};
    const Names chineseTypes = {L"票据打印机", L"标签打印机", L"针式打印机", L"Plain", L"无名"};
    EXPECT_EQ(ComboEntries(page, IDC_TYPE_LIST), chinese ? chineseTypes : english);
    EXPECT_EQ(ComboSelection(page, IDC_TYPE_LIST), 0);
    // The empty name between T58 and T80 is not listed.
    EXPECT_EQ(ListEntries(page, IDC_MODEL_LIST), (Names{L"Tessaly T58", L"Tessaly T80"}));
    EXPECT_EQ(ListSelection(page, IDC_MODEL_LIST), 0);
    // List entry 0 is the first model of the first group, so the opening choice becomes the
    // current model.
    EXPECT_EQ(selection.Model, ModelAt(Group(0), 0));
  }
}

TEST_F(PrinterPage, EveryChoiceBecomesTheCurrentModel) {
  CPrinterDlg page(selection);
  ASSERT_TRUE(Open(page));
  SelectListEntry(page, IDC_MODEL_LIST, 1);
  // The list skips unnamed models, so list indexes and model indexes differ from this point on.
  // Entry 0 is model 0, entry 1 is model 2.
  EXPECT_EQ(selection.Model, ModelAt(Group(0), 2)) << "list entry 1 is the third model, after the unnamed one";
  SelectComboEntry(page, IDC_TYPE_LIST, 1);
  EXPECT_EQ(ListEntries(page, IDC_MODEL_LIST), (Names{L"Tessaly L58", L"Tessaly L112"}));
  EXPECT_EQ(selection.Model, ModelAt(Group(1), 0)) << "a type change chooses its first model";
  // A group whose models all lack a name lists nothing and keeps the model.
  SelectComboEntry(page, IDC_TYPE_LIST, 4);
  EXPECT_TRUE(ListEntries(page, IDC_MODEL_LIST).empty());
  EXPECT_EQ(selection.Model, ModelAt(Group(1), 0));
}

// ShowCurrentModel finds the current model by name across the groups and selects the last group
// that holds it. It also sets both labels, but it does not change selection.Model.
TEST_F(PrinterPage, ShowCurrentModelSelectsTheLastGroupHoldingItsName) {
  CPrinterDlg page(selection);
  ASSERT_TRUE(Open(page));
  // Tessaly T58 is in the receipt and the dot-matrix group: the last one wins.
  const ModelEntry* receiptT58 = ModelAt(Group(0), 0);
  selection.Model = receiptT58;
  page.ShowCurrentModel();
  EXPECT_EQ(page.ItemText(IDC_TYPE_LABEL), Text(117));
  EXPECT_EQ(page.ItemText(IDC_MODEL_LABEL), Text(118));
  // Combo entry 2 is the group listing M24 before T58, so T58 is list entry 1.
  EXPECT_EQ(ComboSelection(page, IDC_TYPE_LIST), 2);
  EXPECT_EQ(ListEntries(page, IDC_MODEL_LIST), (Names{L"Tessaly M24", L"Tessaly T58"}));
  EXPECT_EQ(ListSelection(page, IDC_MODEL_LIST), 1);
  EXPECT_EQ(selection.Model, receiptT58) << "showing does not choose";
  // A detected label model comes back selected.
  selection.Model = ModelAt(Group(1), 1);
  page.ShowCurrentModel();
  EXPECT_EQ(ComboSelection(page, IDC_TYPE_LIST), 1);
  EXPECT_EQ(ListSelection(page, IDC_MODEL_LIST), 1);
  // No model: only the labels change.
  selection.Model = nullptr;
  page.ShowCurrentModel();
  EXPECT_EQ(ComboSelection(page, IDC_TYPE_LIST), 1);
}

class PortPage : public WizardFixture {};

// The port list is sorted and opens on its first entry, which also becomes selection.Port.
// IPM_GETADDRESS returns the number of non-blank fields, 4 here, and the field starts at
// kDefaultPortAddress.
TEST_F(PortPage, OpensOnEveryPortSortedWithTheFirstChosen) {
  CPortDlg page(selection);
  ASSERT_TRUE(Open(page));
  EXPECT_TRUE(page.IsItemChecked(IDC_PORT_ALL));
  EXPECT_EQ(ListEntries(page, IDC_PORT_LIST),
            (Names{L"192.168.5.7", L"COM1:", L"FILE:", L"LPT1:", L"USB001", L"USB002"}));
  EXPECT_EQ(ListSelection(page, IDC_PORT_LIST), 0);
  EXPECT_EQ(selection.Port, L"192.168.5.7");
  DWORD address = 0;
  EXPECT_EQ(SendMessageW(page.Item(IDC_IP_ADDRESS), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)), 4);
  EXPECT_EQ(address, kDefaultPortAddress);
}

TEST_F(PortPage, ClassButtonsFilterAndChooseTheirFirstPort) {
  CPortDlg page(selection);
  ASSERT_TRUE(Open(page));
  struct Case { int button; Names ports; };
  // The serial button lists both COM and LPT ports. Every case expects the class's first listed
  // port to become the selection.
  const Case cases[] = {
      {IDC_PORT_USB, {L"USB001", L"USB002"}},
      {IDC_PORT_SERIAL, {L"COM1:", L"LPT1:"}},
      {IDC_PORT_NETWORK, {L"192.168.5.7"}},
      {IDC_PORT_OTHER, {L"FILE:"}},
      {IDC_PORT_ALL, {L"192.168.5.7", L"COM1:", L"FILE:", L"LPT1:", L"USB001", L"USB002"}},
  };
  for (const Case& c : cases) {
    Click(page, c.button);
    EXPECT_EQ(ListEntries(page, IDC_PORT_LIST), c.ports) << c.button;
    EXPECT_EQ(selection.Port, c.ports[0]) << c.button;
  }
  // In the every-port list, entry 4 is USB001.
  SelectListEntry(page, IDC_PORT_LIST, 4);
  EXPECT_EQ(selection.Port, L"USB001");
}

// With only USB002 and COM1: known, the network class is empty. The list has no selection
// (LB_ERR), and the port stays the one chosen by the USB click.
TEST_F(PortPage, AnEmptyClassKeepsThePreviousPort) {
  TheContext.SystemPorts.Clear();
  TheContext.SystemPorts.Append(L"USB002", L"USB Monitor");
  TheContext.SystemPorts.Append(L"COM1:", L"Local Port");
  CPortDlg page(selection);
  ASSERT_TRUE(Open(page));
  Click(page, IDC_PORT_USB);
  Click(page, IDC_PORT_NETWORK);
  EXPECT_TRUE(ListEntries(page, IDC_PORT_LIST).empty());
  EXPECT_EQ(ListSelection(page, IDC_PORT_LIST), LB_ERR);
  EXPECT_EQ(selection.Port, L"USB002");
}

TEST_F(PortPage, RefreshSetsTextsAndSelectsTheSelectedPort) {
  CPortDlg page(selection);
  ASSERT_TRUE(Open(page));
  // Language changes take effect only through RefreshPortPage, which reloads every button text.
  for (bool chinese : {false, true}) {
    UseLanguage(chinese);
    page.RefreshPortPage();
    const std::pair<int, unsigned> texts[] = {{IDC_PORT_ALL, 119}, {IDC_PORT_SERIAL, 120}, {IDC_PORT_USB, 121},
                                              {IDC_PORT_NETWORK, 122}, {IDC_PORT_OTHER, 123},
                                              {IDC_ADD_NETWORK_PORT, 177}};
    for (const auto& [id, string] : texts) {
      EXPECT_FALSE(Text(string).empty());
      EXPECT_EQ(page.ItemText(id), Text(string)) << id;
    }
  }
  // A port chosen elsewhere (detection) is selected when it is listed ...
  selection.Port = L"USB002";
  page.RefreshPortPage();
  // USB002 is index 5 of the six sorted ports.
  EXPECT_EQ(ListSelection(page, IDC_PORT_LIST), 5);
  // ... compared exactly; a port that is not listed highlights no other one.
  selection.Port = L"usb001";
  page.RefreshPortPage();
  // -1 is LB_ERR: the page matches names case-sensitively, and selection.Port keeps the unmatched
  // name.
  EXPECT_EQ(ListSelection(page, IDC_PORT_LIST), -1);
  EXPECT_EQ(selection.Port, L"usb001");
  // A port outside the chosen class: the page lists every port to show it.
  Click(page, IDC_PORT_USB);
  selection.Port = L"COM1:";
  // Returning with a port outside the USB filter makes the page switch to every port, so that port
  // can be shown selected.
  page.ShowPage(PageArrival::Returning);
  EXPECT_TRUE(page.IsItemChecked(IDC_PORT_ALL));
  EXPECT_FALSE(page.IsItemChecked(IDC_PORT_USB));
  EXPECT_EQ(ListEntries(page, IDC_PORT_LIST).size(), 6u);
  EXPECT_EQ(ListEntries(page, IDC_PORT_LIST).at(ListSelection(page, IDC_PORT_LIST)), L"COM1:");
  EXPECT_EQ(selection.Port, L"COM1:");
}

TEST_F(PortPage, AMissingStringRepeatsTheTextBeforeIt) {
  CPortDlg page(selection);
  ASSERT_TRUE(Open(page));
  // The program's own German table lacks 121 (USB) and 177 (the button).
  LanguageModule = GetModuleHandleW(nullptr);
  StringLanguage = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
  page.RefreshPortPage();
  EXPECT_EQ(page.ItemText(IDC_PORT_ALL), L"Alle");
  EXPECT_EQ(page.ItemText(IDC_PORT_SERIAL), L"Seriell/Parallel");
  EXPECT_EQ(page.ItemText(IDC_PORT_USB), L"Seriell/Parallel");
  EXPECT_EQ(page.ItemText(IDC_PORT_NETWORK), L"Netzwerk");
  EXPECT_EQ(page.ItemText(IDC_PORT_OTHER), L"Andere");
  EXPECT_EQ(page.ItemText(IDC_ADD_NETWORK_PORT), L"Andere");
  // With no string at all, the first control gets an empty text.
  StringLanguage = MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH);
  page.RefreshPortPage();
  EXPECT_EQ(page.ItemText(IDC_PORT_ALL), L"");
  EXPECT_EQ(page.ItemText(IDC_ADD_NETWORK_PORT), L"");
}

TEST_F(PortPage, ANetworkPortNeedsTheMonitorAndAWholeAddress) {
  CPortDlg page(selection);
  ASSERT_TRUE(Open(page));
  selection.Port = L"COM1:";
  // A case with firstField clears the whole control and types into its first child window; the
  // others set a whole address.
  struct Case { DWORD address; const wchar_t* firstField; const char* why; };
  const Case cases[] = {
      {static_cast<DWORD>(MAKEIPADDRESS(192, 168, 5, 7)), nullptr, "the address names a port already"},
      {0, L"", "an empty address field"},
      {0, L"10", "three empty fields"},
      {static_cast<DWORD>(MAKEIPADDRESS(10, 1, 2, 3)), nullptr, "Wine has no Standard TCP/IP Port monitor"},
  };
  // Every case must end with one notice and leave both the six-port list and the COM1: selection
  // untouched.
  for (const Case& c : cases) {
    HWND field = page.Item(IDC_IP_ADDRESS);
    if (c.firstField) {
      SendMessageW(field, IPM_CLEARADDRESS, 0, 0);
      SetWindowTextW(GetWindow(field, GW_CHILD), c.firstField);
    } else {
      SendMessageW(field, IPM_SETADDRESS, 0, c.address);
    }
    MessageBoxCatcher catcher;
    Click(page, IDC_ADD_NETWORK_PORT);
    ASSERT_EQ(catcher.Seen().size(), 1u) << c.why;
    EXPECT_EQ(catcher.Seen()[0].text, Text(178)) << c.why;
    EXPECT_EQ(catcher.Seen()[0].caption, Text(108)) << c.why;
    EXPECT_TRUE(catcher.Seen()[0].hasInformationIcon) << c.why;
    EXPECT_EQ(ListEntries(page, IDC_PORT_LIST).size(), 6u) << c.why;
    EXPECT_EQ(selection.Port, L"COM1:") << c.why;
  }
}

class MultiPage : public WizardFixture {};

TEST_F(MultiPage, ListsTheDetectedPrintersSortedAndFollowsTheChoice) {
  CMultDlg page;
  ASSERT_TRUE(Open(page));
  page.ShowDetectedPrinters(L"USB002,Tessaly T80;USB001,Tessaly T58;USB003,Label, 60 mm;");
  EXPECT_EQ(ListEntries(page, IDC_DETECTED_LIST),
            (Names{L"USB001,Tessaly T58", L"USB002,Tessaly T80", L"USB003,Label, 60 mm"}));
  EXPECT_EQ(ListSelection(page, IDC_DETECTED_LIST), 0);
  EXPECT_EQ(page.SelectedEntry, L"USB001,Tessaly T58");
  SelectListEntry(page, IDC_DETECTED_LIST, 2);
  EXPECT_EQ(page.SelectedEntry, L"USB003,Label, 60 mm");
}

class InstallPage : public WizardFixture {};

// The progress bar range is 0 to 100; PBM_SETSTEP returns the previous step, so 20 shows the step
// that the page set.
TEST_F(InstallPage, EachShowingFollowsTheSelection) {
  selection.Model = ModelAt(Group(0), 0);
  selection.Port = L"USB001";
  CInstallDlg page(selection);
  ASSERT_TRUE(Open(page));
  PBRANGE range = {};
  SendMessageW(page.Item(IDC_PROGRESS), PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(range.iLow, 0);
  EXPECT_EQ(range.iHigh, 100);
  EXPECT_EQ(SendMessageW(page.Item(IDC_PROGRESS), PBM_SETSTEP, 10, 0), 20);

  // Showing the page fills the names from the selection and seeds QueueName from the model,
  // unedited.
  page.ShowPage(PageArrival::MovingOn);
  EXPECT_EQ(page.ItemText(IDC_MODEL_NAME), L"Tessaly T58");
  EXPECT_EQ(page.ItemText(IDC_PORT_NAME), L"USB001");
  EXPECT_EQ(page.ItemText(IDC_PRINTER_NAME), L"Tessaly T58");
  EXPECT_EQ(page.ItemText(IDC_MODEL_CAPTION), Text(124));
  EXPECT_EQ(page.ItemText(IDC_OPTION_CHECK), Text(130));
  EXPECT_TRUE(page.IsItemChecked(IDC_OPTION_CHECK));
  EXPECT_FALSE(page.IsItemChecked(IDC_MONITOR_CHECK)) << "T58 has no monitor to offer";
  EXPECT_FALSE(IsWindowEnabled(page.Item(IDC_MONITOR_CHECK)));
  EXPECT_EQ(selection.QueueName, L"Tessaly T58");
  EXPECT_FALSE(selection.QueueNameEdited);

  // Detection chose another model and port: the name follows the model.
  selection.Model = ModelAt(Group(1), 1);
  selection.Port = L"192.168.5.7";
  page.ShowPage(PageArrival::MovingOn);
  EXPECT_EQ(page.ItemText(IDC_MODEL_NAME), L"Tessaly L112");
  EXPECT_EQ(page.ItemText(IDC_PORT_NAME), L"192.168.5.7");
  EXPECT_EQ(page.ItemText(IDC_PRINTER_NAME), L"Tessaly L112");
  EXPECT_TRUE(page.IsItemChecked(IDC_MONITOR_CHECK));
  EXPECT_TRUE(IsWindowEnabled(page.Item(IDC_MONITOR_CHECK)));
  EXPECT_TRUE(selection.InstallMonitor);
}

TEST_F(InstallPage, WhatTheUserChangesGoesToTheSelectionAndIsKept) {
  selection.Model = ModelAt(Group(1), 1);
  CInstallDlg page(selection);
  ASSERT_TRUE(Open(page));
  page.ShowPage(PageArrival::MovingOn);
  page.SetItemText(IDC_PRINTER_NAME, L"Front desk");
  // Check boxes change their check as a user's click would.
  for (int box : {IDC_OPTION_CHECK, IDC_MONITOR_CHECK}) {
    page.CheckItem(box, !page.IsItemChecked(box));
    Click(page, box);
  }
  // Typing the name marks it as edited, and the flipped boxes clear both flags.
  EXPECT_EQ(selection.QueueName, L"Front desk");
  EXPECT_TRUE(selection.QueueNameEdited);
  EXPECT_FALSE(selection.SetAsDefault);
  EXPECT_FALSE(selection.InstallMonitor);

  // Another model later: the typed name stays, as does the default choice.
  selection.Model = ModelAt(Group(0), 2);
  // An edited name survives another model, and the cleared default box stays cleared.
  page.ShowPage(PageArrival::Returning);
  EXPECT_EQ(page.ItemText(IDC_PRINTER_NAME), L"Front desk");
  EXPECT_FALSE(page.IsItemChecked(IDC_OPTION_CHECK));

  // While the worker runs nothing on the page can change the installation.
  page.SetInstalling(true);
  for (int id : {IDC_PRINTER_NAME, IDC_OPTION_CHECK, IDC_MONITOR_CHECK})
    EXPECT_FALSE(IsWindowEnabled(page.Item(id))) << id;
  page.SetInstalling(false);
  EXPECT_TRUE(IsWindowEnabled(page.Item(IDC_PRINTER_NAME)));
  EXPECT_TRUE(IsWindowEnabled(page.Item(IDC_OPTION_CHECK)));
  // The current model is the third of group 0 now, and it offers no monitor, so leaving the
  // installing state keeps that box disabled.
  EXPECT_FALSE(IsWindowEnabled(page.Item(IDC_MONITOR_CHECK))) << "T80 offers no monitor";
}

class ResultPage : public WizardFixture {};

// A new page starts at failure. After Success changes, the pictures follow only once the page
// repaints, which is why the test invalidates and pumps.
TEST_F(ResultPage, FaceFollowsTheOutcome) {
  CDlgResult page;
  ASSERT_TRUE(Open(page));
  EXPECT_EQ(page.Success, 0);
  EXPECT_FALSE(IsShown(page, IDC_SUCCESS_PICTURE));
  EXPECT_TRUE(IsShown(page, IDC_FAILURE_PICTURE));
  page.Success = 1;
  page.Invalidate();
  Pump();
  EXPECT_TRUE(IsShown(page, IDC_SUCCESS_PICTURE));
  EXPECT_FALSE(IsShown(page, IDC_FAILURE_PICTURE));
  // OK from the dialog manager means success and ends (hides) the page.
  SendMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(page.Success, 0);
  SendMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_EQ(page.Success, 1);
  EXPECT_FALSE(IsWindowVisible(page.GetSafeHwnd()));
}

TEST_F(ResultPage, ALongBodyWrapsInsideItsRectangle) {
  CDlgResult page;
  ASSERT_TRUE(Open(page));
  page.Title = L"Installation failed";
  page.Body = L"Installation failed [ 5 Copying driver files ]\r\n\r\n"
              L"To install another printer, click Continue. To close Setup, click Exit. "
              L"This sentence is long enough to need several lines in the result page.";
  page.Invalidate();
  const Pixels pixels = Capture(page);
  ASSERT_GE(pixels.width, 372);
  // The bottom-right pixel is taken as the background. inkIn counts the pixels in a rectangle that
  // differ from it, clipped to the capture.
  const unsigned background = pixels.At(pixels.width - 1, pixels.height - 1);
  const auto inkIn = [&](int left, int right, int top, int bottom) {
    int ink = 0;
    for (int y = top; y < bottom && y < pixels.height; ++y)
      for (int x = left; x < right && x < pixels.width; ++x) ink += pixels.At(x, y) != background;
    return ink;
  };
  EXPECT_GT(inkIn(90, 370, 40, 62), 0) << "title";
  EXPECT_GT(inkIn(90, 370, 80, 100), 0) << "first body line";
  EXPECT_GT(inkIn(90, 370, 160, 240), 0) << "the body goes on over several lines";
  // 372 is the right edge the test expects for the text rectangle; any ink beyond it would mean
  // the text ran past the rectangle instead of wrapping.
  EXPECT_EQ(inkIn(372, pixels.width, 0, pixels.height), 0) << "nothing right of the text rectangle";
}

class HintPage : public WizardFixture {};

// A nonzero STM_GETIMAGE shows the picture control holds a bitmap. The two texts come from the
// dialog template, not from the language strings.
TEST_F(HintPage, ShowsItsPictureAndTemplateTexts) {
  CAutoCheckDlg page;
  ASSERT_TRUE(Open(page));
  EXPECT_NE(SendMessageW(page.Item(IDC_HINT_PICTURE), STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  EXPECT_EQ(page.ItemText(IDC_HINT_USB_TITLE), L"USB接口");
  EXPECT_EQ(page.ItemText(IDC_HINT_OTHER_TEXT), L"直接点击下一步");
}

namespace {

// Ends its modal run from the loop's pre-translation of a message posted to it.
class EndsOnPostedMessage : public CDialogEx {
 public:
  // Borrows the IDD_MULT template only to have a dialog to run.
  EndsOnPostedMessage() : CDialogEx(IDD_MULT) {}
  int initialized = 0;

 protected:
  // The message is posted during init, so it reaches the queue before the modal loop starts.
  BOOL OnInitDialog() override {
    ++initialized;
    PostMessageW(GetSafeHwnd(), WM_APP + 7, 42, 0);
    return TRUE;
  }
  // Only the posted message is consumed; its wParam, 42, becomes the end value. Any other message
  // goes on to normal dispatch.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_APP + 7) return FALSE;
    EndDialog(static_cast<INT_PTR>(msg->wParam));
    return TRUE;
  }
};

}  // namespace

// DoModal returns 42 only if the modal loop passes queued messages through PreTranslateMessage.
// The run must also destroy the window and re-enable the disabled owner.
TEST(DialogFramework, ModalRunSeesPostedMessagesAndReturnsTheEndValue) {
  CAutoCheckDlg owner;
  ASSERT_TRUE(Open(owner));
  EndsOnPostedMessage dialog;
  EXPECT_EQ(dialog.DoModal(owner.GetSafeHwnd()), 42);
  EXPECT_EQ(dialog.initialized, 1);
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr) << "the window is gone after the run";
  EXPECT_TRUE(IsWindowEnabled(owner.GetSafeHwnd())) << "the owner is enabled again";
}
