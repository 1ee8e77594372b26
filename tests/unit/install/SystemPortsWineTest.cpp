// The spooler's ports and the live context in a fresh prefix.
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <vector>

#include "TestEnvironment.h"
#include "common/win32/Handles.h"
#include "app/InstallerContext.h"
#include "install/RefreshSystemPorts.h"

// Every listed port must carry the class ClassifyPort gives its name, and a non-empty monitor
// name.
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
  // Refreshing a filled list replaces its entries instead of appending to them.
  RefreshSystemPorts(ports);
  size_t after = 0;
  for (const SystemPort* p = ports.Head(); p; p = p->Next) ++after;
  EXPECT_EQ(after, before);
}

TEST(SystemPorts, ContextHoldsPortsCatalogueAndArchitecture) {
  const std::wstring dir = testenv::MakeScratchDir(L"context");
  // A minimal drivers.ini: Enhance mode and one group G whose only printer A is named Alpha.
  ASSERT_TRUE(testenv::WriteFileBytes(dir + L"\\drivers.ini",
      "[SPECIAL]\r\nMode=Enhance\r\nType=G\r\n[G]\r\nDesc=G,g\r\nPrinters=A\r\n[A]\r\nName=Alpha\r\n"));
  wchar_t saved[MAX_PATH];
  // BuildInstallerContext reads the catalogue and source folder from the current directory. The
  // old directory is restored straight after the build, before any assertion can end the test.
  GetCurrentDirectoryW(MAX_PATH, saved);
  ASSERT_TRUE(SetCurrentDirectoryW(dir.c_str()));
  InstallerContext context;
  BuildInstallerContext(context);
  SetCurrentDirectoryW(saved);
  EXPECT_NE(context.SystemPorts.Head(), nullptr);
  ASSERT_EQ(context.PrinterCatalog.size(), 1u);
  EXPECT_TRUE(context.EnhancedMode);
  EXPECT_STREQ(context.PrinterCatalog[0]->Models->Name, L"Alpha");
  // This is a 64-bit prefix on an x86_64 machine.
  EXPECT_EQ(context.Architecture, 1);
  EXPECT_EQ(context.Target.Environment, L"Windows x64");
  EXPECT_FALSE(context.Target.LiftFsRedirection);
  EXPECT_EQ(context.SourceFolder, dir);
}

TEST(SystemPorts, NamesOutsideTheAnsiCodePageAreListedIntact) {
  // Added through the local port monitor, as a technician's tool would.
  const std::wstring name = L"\u0160t\u00edtek-\u6253\u5370\u673a-\u0394.prn";
  win32::PrinterHandle monitor;
  PRINTER_DEFAULTSW access = {nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
  // A leading comma and "XcvMonitor Local Port" open the local port monitor's Xcv interface, which
  // needs server administer access.
  ASSERT_TRUE(OpenPrinterW(const_cast<wchar_t*>(L",XcvMonitor Local Port"), monitor.put(), &access));
  DWORD needed = 0, status = 0;
  // AddPort takes the port name as UTF-16 with its NUL, so the size counts one character more than
  // the name.
  ASSERT_TRUE(XcvDataW(monitor.get(), L"AddPort", reinterpret_cast<BYTE*>(const_cast<wchar_t*>(name.c_str())),
                       static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t)), nullptr, 0, &needed, &status));
  ASSERT_EQ(status, static_cast<DWORD>(ERROR_SUCCESS));

  SystemPortList ports;
  RefreshSystemPorts(ports);
  const SystemPort* found = nullptr;
  for (const SystemPort* p = ports.Head(); p; p = p->Next)
    if (name == p->Name) found = p;
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Class, 2);  // the dot
  EXPECT_NE(found->Monitor[0], L'\0');
}
