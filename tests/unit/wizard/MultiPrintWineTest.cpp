// The several-printers page's test print through the real port library to
// two fake USB printers: A on port 1, B on port 2.
#include <gtest/gtest.h>

#include "FakePrinters.h"
#include "FakeUsbBus.h"
#include "PageHost.h"
#include "detect/PortLibrary.h"
#include "res/resource.h"
#include "wizard/MultDlg.h"

using namespace pagehost;

TEST(MultiPagePrint, TestPrintReachesTheSelectedPrintersPort) {
  ASSERT_TRUE(fakes::PlugIn({{L"VID_0483&PID_5720", L"MUL0001", 1, REG_DWORD, "A"},
                             {L"VID_0483&PID_5720", L"MUL0002", 2, REG_DWORD, "B"}}));
  BindPortLibrary();
  CMultDlg page;
  ASSERT_TRUE(Open(page));
  // A comma inside a description does not move the port number.
  page.ShowDetectedPrinters(L"USB002,Label, 60 mm;USB001,Thermal 80 mm;");
  SelectListEntry(page, IDC_DETECTED_LIST, 1);
  Click(page, IDC_TEST_PRINT);
  EXPECT_TRUE(fakes::WaitForReceived("B", "+++++++++++++\nUSB002 Print Test\n+++++++++++\n\n\n\n\n"));
  SelectListEntry(page, IDC_DETECTED_LIST, 0);
  Click(page, IDC_TEST_PRINT);
  EXPECT_TRUE(fakes::WaitForReceived("A", "USB001 Print Test"));
  EXPECT_EQ(fakes::PrinterRecord("B").find("USB001"), std::string::npos);
  ReleasePortLibrary();
}
