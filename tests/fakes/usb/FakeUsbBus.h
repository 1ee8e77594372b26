#pragma once
// USB printers for tests under Wine: the registry entries that make the
// device setup library list a present USB device interface with a printer
// port number, and the test driver (fakeusbprint.sys) that serves each
// device and relays its data to a printer emulator's terminal.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace fakes {

struct FakeUsbPrinter {
  std::wstring vendorProduct;  // e.g. VID_0483&PID_5720
  std::wstring serial;         // the instance field of the device path
  // "Port Number" under the printer interface class; none: no entry at all.
  std::optional<DWORD> portNumber;
  DWORD portNumberType = REG_DWORD;
  // with-printers name of the pty emulator behind the device; empty: the
  // interface is listed but no device answers under its name.
  std::string emulator;
};

// Writes the entries of every printer and starts the driver for those that
// have an emulator. Once per prefix.
bool PlugIn(const std::vector<FakeUsbPrinter>& printers);
// Deletes the printer's USB interface entries, as pulling the cable does.
bool Unplug(const FakeUsbPrinter& printer);
// Writes them again.
bool Replug(const FakeUsbPrinter& printer);
// The byte the device answers to the status request (none: the request fails;
// kStatusNeverAnswers: the request stays pending until it is cancelled).
// index is the printer's position in the list given to PlugIn.
constexpr DWORD kStatusNeverAnswers = 0xFFFFFFFF;
bool SetStatusByte(size_t index, std::optional<DWORD> byte);
// The interface path as the device setup library reports it.
std::wstring DevicePath(const FakeUsbPrinter& printer);

}  // namespace fakes
