// Pictures of every page in English and Chinese, with the texts the main
// dialog gives them, for docs/screens.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "PageHost.h"
#include "WizardFixture.h"
#include "res/resource.h"
#include "wizard/AutoCheckDlg.h"
#include "wizard/DlgResult.h"
#include "wizard/InstallDlg.h"
#include "wizard/MultDlg.h"
#include "wizard/PortDlg.h"
#include "wizard/PrinterDlg.h"

using namespace pagehost;

// The bool parameter picks the language: false for English, true for Chinese. SetUp applies it
// before each page is created.
class Screens : public WizardFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    UseLanguage(GetParam());
  }
  // Files carry the language as a suffix, for example printer-zh.
  std::string Name(const std::string& page) const { return page + (GetParam() ? "-zh" : "-en"); }
};

// Each block scopes its page, so the page is destroyed before the next one is opened in the same
// host.
TEST_P(Screens, EveryPage) {
  {
    CAutoCheckDlg page;
    ASSERT_TRUE(Open(page));
    page.ShowPage(PageArrival::MovingOn);
    EXPECT_TRUE(SaveScreenshot(Name("hint")));
  }
  {
    CPrinterDlg page(selection);
    ASSERT_TRUE(Open(page));
    // Switching to the second type before showing makes the picture show that group's models.
    SelectComboEntry(page, IDC_TYPE_LIST, 1);
    page.ShowPage(PageArrival::Returning);
    EXPECT_TRUE(SaveScreenshot(Name("printer")));
  }
  {
    CPortDlg page(selection);
    ASSERT_TRUE(Open(page));
    selection.Port = L"USB001";
    page.ShowPage(PageArrival::Returning);
    EXPECT_TRUE(SaveScreenshot(Name("port")));
  }
  {
    CMultDlg page;
    ASSERT_TRUE(Open(page));
    page.ShowDetectedPrinters(L"USB002,Tessaly T80;USB001,Tessaly T58;USB003,Tessaly L58;");
    EXPECT_TRUE(SaveScreenshot(Name("several-printers")));
  }
  {
    selection.Model = ModelAt(Group(1), 1);
    selection.Port = L"USB001";
    CInstallDlg page(selection);
    ASSERT_TRUE(Open(page));
    page.ShowPage(PageArrival::MovingOn);
    // Position 60 of the 0 to 100 range leaves the bar partly filled in the picture.
    SendMessageW(page.Item(IDC_PROGRESS), PBM_SETPOS, 60, 0);
    EXPECT_TRUE(SaveScreenshot(Name("install")));
  }
  // Success is pictured first, then failure. The body joins the strings in the same order as the
  // failure text of the wrapping test.
  for (int success : {1, 0}) {
    CDlgResult page;
    ASSERT_TRUE(Open(page));
    page.Success = success;
    page.Title = Text(success ? 107 : 108);
    page.Body = success ? Text(109) + L"\r\n\r\n" + Text(128)
                        : Text(108) + L" [ 5 " + Text(114) + L" ]\r\n\r\n" + Text(128);
    page.Invalidate();
    EXPECT_TRUE(SaveScreenshot(Name(success ? "result-success" : "result-failure")));
  }
}

// The name generator labels the two instances English and Chinese, instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Language, Screens, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });
