#pragma once
// The settings pages created for real as children of a test window, in a
// scratch source folder whose config\pageconfig.dat they read and write.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "TestEnvironment.h"
#include "app/InstallerContext.h"
#include "app/Selection.h"
#include "ui/Controls.h"
#include "ui/DialogEx.h"

class SettingsPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    library_ = LoadLibraryW((testenv::ProgramDir() + L"\\Ozmira.dll").c_str());
    host_ = CreateWindowExW(0, L"STATIC", L"Settings", WS_POPUP, 0, 0, 600, 460, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  }
  static void TearDownTestSuite() { DestroyWindow(host_); }

  void SetUp() override {
    ASSERT_NE(library_, nullptr);
    ASSERT_NE(host_, nullptr);
    LanguageModule = library_;
    StringLanguage = 1033;
    selection = ::Selection();
    folder_ = testenv::MakeScratchDir(L"settings");
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(CreateDirectoryW((folder_ + L"\\config").c_str(), nullptr));
    ASSERT_TRUE(SetCurrentDirectoryW(folder_.c_str()));
  }

  std::wstring ConfigPath() const { return folder_ + L"\\config\\pageconfig.dat"; }
  std::string ConfigText() const { return testenv::ReadFileBytes(ConfigPath()); }
  void WriteConfig(const std::string& text) const { ASSERT_TRUE(testenv::WriteFileBytes(ConfigPath(), text)); }
  // A stored value, or "<none>".
  std::wstring Value(const wchar_t* section, const wchar_t* key) const {
    wchar_t value[300] = {};
    GetPrivateProfileStringW(section, key, L"<none>", value, 300, ConfigPath().c_str());
    return value;
  }

  static HWND Host() { return host_; }

  // The user's actions and what the controls then show.
  static CComboBox Combo(const CDialogEx& page, int id) { return CComboBox(page.Item(id)); }
  static int Selection(const CDialogEx& page, int id) { return Combo(page, id).GetCurSel(); }
  static void Choose(const CDialogEx& page, int id, int index) {
    Combo(page, id).SetCurSel(index);
    SendMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(page.Item(id)));
  }
  static void Type(const CDialogEx& page, int id, const std::wstring& text) { page.SetItemText(id, text); }
  static bool Enabled(const CDialogEx& page, int id) { return IsWindowEnabled(page.Item(id)) != FALSE; }

  std::wstring folder_;
  // The main dialog's selection, as the pages see it.
  ::Selection selection;

 private:
  static HMODULE library_;
  static HWND host_;
};
