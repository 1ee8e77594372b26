// The spooler's ports and the live context in a fresh prefix.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "TestEnvironment.h"
#include "app/InstallerContext.h"
#include "install/RefreshSystemPorts.h"

TEST(SystemPorts, FreshPrefixListsTheLocalPorts) {
  SystemPortList ports;
  RefreshSystemPorts(ports);
  std::vector<std::wstring> names;
  for (const SystemPort* p = ports.Head(); p; p = p->Next) {
    names.push_back(p->Name);
    EXPECT_EQ(p->Class, ClassifyPort(p->Name)) << p->Name;
    EXPECT_NE(p->Monitor[0], L'\0') << p->Name;
  }
  for (const wchar_t* wanted : {L"COM1:", L"COM2:", L"COM3:", L"COM4:", L"FILE:", L"LPT1:", L"LPT2:", L"LPT3:"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
  }
  // A rebuild gives the same list, not a longer one.
  const size_t before = names.size();
  RefreshSystemPorts(ports);
  size_t after = 0;
  for (const SystemPort* p = ports.Head(); p; p = p->Next) ++after;
  EXPECT_EQ(after, before);
}

TEST(SystemPorts, ContextHoldsPortsCatalogueAndArchitecture) {
  const std::wstring dir = testenv::MakeScratchDir(L"context");
  ASSERT_TRUE(testenv::WriteFileBytes(dir + L"\\drivers.ini",
      "[SPECIAL]\r\nMode=Enhance\r\nType=G\r\n[G]\r\nDesc=G,g\r\nPrinters=A\r\n[A]\r\nName=Alpha\r\n"));
  wchar_t saved[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, saved);
  ASSERT_TRUE(SetCurrentDirectoryW(dir.c_str()));
  InstallerContext context;
  BuildInstallerContext(context);
  SetCurrentDirectoryW(saved);
  EXPECT_NE(context.SystemPorts.Head(), nullptr);
  ASSERT_EQ(context.PrinterCatalog.size(), 1u);
  EXPECT_TRUE(context.EnhancedMode);
  EXPECT_EQ(context.PrinterCatalog[0]->Models->Name, L"Alpha");
  // This is a 64-bit prefix on an x86_64 machine.
  EXPECT_EQ(context.Architecture, 1);
}
