// The main wizard window created in this process, for what cannot be reached
// from another one: Wine delivers neither WM_QUERYDRAGICON nor WM_GETICON
// across processes.
#include <gtest/gtest.h>
#include <windows.h>

#include "PageHost.h"
#include "WizardFixture.h"
#include "wizard/TessalyDlg.h"

class MainWindow : public WizardFixture {};

TEST_F(MainWindow, MinimisedItPaintsAndHandsOutItsIcon) {
  CTessalyDlg dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  const HWND window = dialog.GetSafeHwnd();
  ASSERT_NE(dialog.MainIcon, nullptr);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0)), dialog.MainIcon);

  ShowWindow(window, SW_MINIMIZE);
  pagehost::Pump();
  ASSERT_TRUE(IsIconic(window));
  InvalidateRect(window, nullptr, TRUE);
  SendMessageW(window, WM_PAINT, 0, 0);
  // A paint that does not validate would come back for ever.
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window, WM_QUERYDRAGICON, 0, 0)), dialog.MainIcon);

  ShowWindow(window, SW_RESTORE);
  pagehost::Pump();
  EXPECT_FALSE(IsIconic(window));
  DestroyWindow(window);
  pagehost::Pump();
}
