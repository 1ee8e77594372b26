#pragma once
// A catalogue and a port list of known content for the page tests, and the
// selection reset before each test.
#include <gtest/gtest.h>

#include <string>

#include "PageHost.h"
#include "TestEnvironment.h"
#include "app/InstallerContext.h"
#include "app/Selection.h"
#include "catalog/LoadPrinterCatalog.h"

class WizardFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!TheContext.PrinterCatalog.empty()) return;
    const std::wstring dir = testenv::MakeScratchDir(L"catalogue");
    // UTF-16 with a byte-order mark, as the profile functions need for Chinese.
    const std::wstring ini =
        L"\xFEFF[SPECIAL]\r\nType=RECEIPT,LABEL,DOTMATRIX,PLAIN,UNNAMED\r\n"
        L"[RECEIPT]\r\nDesc=Receipt printer,票据打印机\r\nPrinters=Tessaly T58,,Tessaly T80\r\n"
        L"[LABEL]\r\nDesc=Label printer,标签打印机\r\nPrinters=Tessaly L58,Tessaly L112\r\n"
        L"[DOTMATRIX]\r\nDesc=Dot matrix printer,针式打印机\r\nPrinters=Tessaly M24,Tessaly T58\r\n"
        L"[PLAIN]\r\nDesc=Plain\r\nPrinters=Tessaly P1\r\n"
        L"[UNNAMED]\r\nDesc=Unnamed,无名\r\nPrinters=,\r\n"
        L"[Tessaly T58]\r\nCut=1\r\n[Tessaly L112]\r\nLabel=1\r\nMonitorFile=pjlmon.dll\r\n";
    const std::string bytes(reinterpret_cast<const char*>(ini.data()), ini.size() * sizeof(wchar_t));
    ASSERT_TRUE(testenv::WriteFileBytes(dir + L"\\drivers.ini", bytes));
    BuildPrinterCatalog(IniFileReader(dir + L"\\drivers.ini"), TheContext.PrinterCatalog);
    ASSERT_EQ(TheContext.PrinterCatalog.size(), 5u);
  }

  void SetUp() override {
    pagehost::UseLanguage(false);
    selection = Selection();
    TheContext.SystemPorts.Clear();
    for (const wchar_t* name : {L"USB002", L"COM1:", L"192.168.5.7", L"USB001", L"FILE:", L"LPT1:"})
      TheContext.SystemPorts.Append(name, L"Local Port");
  }

  // What the pages under test share, as the main dialog's selection.
  Selection selection;

  static const PrintObject* Group(size_t position) { return GroupAt(TheContext.PrinterCatalog, position); }
};
