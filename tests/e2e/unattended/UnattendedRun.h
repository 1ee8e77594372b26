#pragma once
// Running Setup.exe unattended from a copy of the package, and reading what it
// left in the spooler.
#include <windows.h>

#include <string>
#include <vector>

#include "FakeUsbBus.h"
#include "SpoolerState.h"

namespace unattended {

// A copy of the package in a scratch folder, without Quirnel.dll when asked.
std::wstring CopyPackage(bool withPortLibrary = true);

// Runs <folder>\Setup.exe with exactly this argument text, started in
// startIn (folder when empty), and returns its exit code (or -1 when it does
// not start or end).
long RunSetup(const std::wstring& folder, const std::wstring& arguments, const std::wstring& startIn = L"");

// Points the installation log of the runs that follow at a new scratch file
// and returns its path.
std::wstring UseScratchLog();
// The log's lines without their time and process stamp, CRLF removed.
std::vector<std::string> LogMessages(const std::wstring& path);

// The spooler's driver directory for Windows x64.
std::wstring DriverDirectory();

// A USB printer of the first device kind on port number n, served by the
// emulator of that with-printers name.
fakes::FakeUsbPrinter UsbPrinter(DWORD portNumber, const std::string& emulator);

using Queue = testenv::QueueState;
inline Queue FindQueue(const std::wstring& name) { return testenv::ReadQueue(name); }
using testenv::DefaultPrinter;
using testenv::DriverNames;
using testenv::QueueNames;

}  // namespace unattended
