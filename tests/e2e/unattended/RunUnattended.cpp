// The demo's unattended installation: plugs in a fake USB printer (port 1)
// when the with-printers emulator U runs, runs Setup.exe from a copy of the
// package with this program's own arguments, and shows what the spooler holds.
#include <windows.h>

#include <cstdio>
#include <string>

#include "FakePrinters.h"
#include "UnattendedRun.h"
#include "app/CommandLine.h"

namespace {

void Show(const char* label, const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
  std::printf("  %-16s %s\n", label, utf8.c_str());
}

}  // namespace

int wmain() {
  const std::wstring arguments = ArgumentsAfterProgramName(GetCommandLineW());
  if (!fakes::PrinterLine("U").empty()) {
    if (!fakes::PlugIn({unattended::UsbPrinter(1, "U")})) {
      std::puts("run_unattended: the fake USB printer did not start");
      return 1;
    }
    std::puts("USB printer attached on port 1 (emulator U)");
  }
  const std::wstring package = unattended::CopyPackage();
  Show("Setup.exe", arguments);
  const long exitCode = unattended::RunSetup(package, arguments);
  // The queue that -N names, read as Setup reads it.
  const std::wstring name = ParseCommandLine(arguments.c_str()).Name;
  const unattended::Queue queue = unattended::FindQueue(name);
  std::puts("Result:");
  Show("queue", queue.exists ? name : L"(none)");
  Show("port", queue.port);
  Show("driver", queue.driver);
  Show("default printer", unattended::DefaultPrinter());
  std::printf("  %-16s %ld\n", "exit code", exitCode);
  return 0;
}
