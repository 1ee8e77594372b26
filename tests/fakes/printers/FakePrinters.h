#pragma once
// The printer emulators that tests/fakes/with-printers started for this test
// program, each known by the name given on its command line.
#include <string>

namespace fakes {

// TCP port number or terminal path of the printer; empty when not started.
std::string PrinterLine(const std::string& name);
// Terminal path of the printer in the prefix's Z: form.
std::wstring PrinterTerminal(const std::string& name);
// Every byte the printer has received so far.
std::string PrinterRecord(const std::string& name);
// Sends a command of the emulator ("silent", "answer", "drop", "reset",
// "stall", "resume", "quit") and waits (up to 5 s) until
// the emulator has taken it. False when it did not.
bool TellPrinter(const std::string& name, const std::string& command);
// Waits (up to 5 s) until the printer has received text.
bool WaitForReceived(const std::string& name, const std::string& text);
// The printer's TCP connection events so far: "accept" and "close" lines.
std::string PrinterEvents(const std::string& name);

}  // namespace fakes
