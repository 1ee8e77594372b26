#pragma once
// Running Setup.exe unattended from a copy of the package, and reading what it
// left in the spooler.
#include <windows.h>

#include <string>
#include <vector>

#include "FakeUsbBus.h"

namespace unattended {

// A copy of the package in a scratch folder, without Quirnel.dll when asked.
std::wstring CopyPackage(bool withPortLibrary = true);

// Runs <folder>\Setup.exe with exactly this argument text, started in folder,
// and returns its exit code (or -1 when it does not start or end).
long RunSetup(const std::wstring& folder, const std::wstring& arguments);

// A USB printer of the first device kind on port number n, served by the
// emulator of that with-printers name.
fakes::FakeUsbPrinter UsbPrinter(DWORD portNumber, const std::string& emulator);

struct Queue {
  bool exists = false;
  std::wstring port;
  std::wstring driver;
};
Queue FindQueue(const std::wstring& name);
std::vector<std::wstring> QueueNames();
std::vector<std::wstring> DriverNames();
std::wstring DefaultPrinter();

}  // namespace unattended
