#pragma once
// The printer an administrator chose through the package's properties, and
// the unattended Setup.exe command line that installs it.
#include <string>

struct PrinterProperties {
  std::wstring Type;   // PRINTER_TYPE
  std::wstring Model;  // PRINTER_MODEL
  std::wstring Queue;  // QUEUE_NAME
  std::wstring Port;   // PORT; empty: USB detection
};

struct SetupCommand {
  std::wstring Arguments;  // empty when Problem says why none can be made
  std::wstring Problem;
};

// Setup.exe would cut or misread some values (a double quote, a space in the
// type or port, more than its room): those are refused here, with the reason.
SetupCommand MakeSetupCommand(const PrinterProperties& printer);
