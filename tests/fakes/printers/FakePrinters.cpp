/*
 * Finds each printer emulator through environment variables named TESSALY_PRINTER_<name> with a
 * suffix, and talks to it only through files. Record and event files are read whole, and a command
 * goes into the control file.
 */
#include "FakePrinters.h"

#include <windows.h>

#include "TestEnvironment.h"

namespace fakes {
namespace {

// Builds the variable name from the printer name and suffix; for example, name "usb" with suffix
// "_RECORD" reads TESSALY_PRINTER_usb_RECORD.
std::string Setting(const std::string& name, const char* suffix) {
  return testenv::Variable(("TESSALY_PRINTER_" + name + suffix).c_str());
}

template <typename Done>
bool WaitUntil(Done done) {
  // Polls every 10 ms for up to 500 tries, about 5 s. The last check after the loop still counts a
  // condition that came true during the final sleep.
  for (int i = 0; i < 500; ++i) {
    if (done()) return true;
    Sleep(10);
  }
  return done();
}

}  // namespace

std::string PrinterLine(const std::string& name) { return Setting(name, ""); }

std::wstring PrinterTerminal(const std::string& name) { return testenv::WindowsPathOf(PrinterLine(name)); }

std::string PrinterRecord(const std::string& name) {
  return testenv::ReadFileBytes(testenv::WindowsPathOf(Setting(name, "_RECORD")));
}

bool TellPrinter(const std::string& name, const std::string& command) {
  const std::wstring control = testenv::WindowsPathOf(Setting(name, "_CONTROL"));
  // Renamed into place, so the emulator never reads a half-written command.
  const std::wstring staged = control + L".new";
  if (!testenv::WriteFileBytes(staged, command) || !MoveFileExW(staged.c_str(), control.c_str(), MOVEFILE_REPLACE_EXISTING))
    return false;
  // The emulator is taken to have accepted the command once the control file no longer exists.
  return WaitUntil([&] { return GetFileAttributesW(control.c_str()) == INVALID_FILE_ATTRIBUTES; });
}

bool WaitForReceived(const std::string& name, const std::string& text) {
  return WaitUntil([&] { return PrinterRecord(name).find(text) != std::string::npos; });
}

std::string PrinterEvents(const std::string& name) {
  return testenv::ReadFileBytes(testenv::WindowsPathOf(Setting(name, "_EVENTS")));
}

}  // namespace fakes
