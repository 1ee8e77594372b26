#pragma once
// The unattended command line: -T type, -D model, -N queue name, -P port.
#include <cstddef>
#include <string>

// The longest value each option keeps, as the installer has always limited
// them; a longer value is cut there and marks the line as unusable.
constexpr std::size_t kTypeOptionMax = 63;
constexpr std::size_t kModelOptionMax = 255;
constexpr std::size_t kNameOptionMax = 255;
constexpr std::size_t kPortOptionMax = 63;

struct CommandLineOptions {
  std::wstring Type;   // -T, no spaces
  std::wstring Model;  // -D, in double quotes, spaces allowed
  std::wstring Name;   // -N, in double quotes, spaces allowed
  std::wstring Port;   // -P, no spaces; empty means USB detection
  bool PortGiven = false;
  // Exactly four options were seen: the installation runs without a window.
  bool FourOptions = false;
  // A value did not fit its limit: it holds what fit, and nothing may act on it.
  bool ValueTooLong = false;
};

CommandLineOptions ParseCommandLine(const wchar_t* text);

// The part of a process command line after the program name, as the program's
// entry point receives it.
const wchar_t* ArgumentsAfterProgramName(const wchar_t* commandLine);
