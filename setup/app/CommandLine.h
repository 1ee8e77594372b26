#pragma once
// The unattended command line: -T type, -D model, -N queue name, -P port.
#include <cstddef>
#include <span>

// Where the parser writes the option values. The caller zero-fills them; every
// value keeps its terminator.
struct OptionBuffers {
  std::span<wchar_t> Type;   // -T, no spaces
  std::span<wchar_t> Model;  // -D, in double quotes, spaces allowed
  std::span<wchar_t> Name;   // -N, in double quotes, spaces allowed
  std::span<wchar_t> Port;   // -P, no spaces
};

// Reads the options of text into the buffers. True when exactly four options
// were seen. valueTooLong tells whether a value did not fit its buffer: the
// buffer then holds what fit, and the caller must not act on it.
bool ParseCommandLine(const wchar_t* text, const OptionBuffers& options, bool& valueTooLong);

// The part of a process command line after the program name, as the program's
// entry point receives it.
const wchar_t* ArgumentsAfterProgramName(const wchar_t* commandLine);
