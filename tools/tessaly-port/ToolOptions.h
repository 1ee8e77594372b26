#pragma once
// The tool's command line: one command, its operands and options.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ToolCommand { Help, Ports, Identify, Status, Send, Test, Discover, Remove };

constexpr std::int32_t kDefaultSendTimeout = 10000;  // ms; a 4 KiB chunk at 9600 baud takes over 4 s
constexpr std::int32_t kDefaultChunk = 4096;
constexpr std::int32_t kDefaultDiscoverTimeout = 500;
constexpr std::int32_t kDefaultPrinterPort = 9100;

struct ToolOptions {
  ToolCommand Command = ToolCommand::Help;
  bool Json = false;
  std::wstring Port;   // identify, status, send, test
  std::wstring File;   // send
  std::wstring Queue;  // remove
  std::optional<std::int32_t> Timeout;
  std::int32_t Chunk = kDefaultChunk;
  std::int32_t Width = 80;
  std::wstring From, To;  // discover; both or neither
  std::int32_t PrinterPort = kDefaultPrinterPort;
  bool Driver = false;
  bool Force = false;
};

// Either options or the reason the command line is not usable.
struct ParsedToolCommandLine {
  std::optional<ToolOptions> Options;
  std::wstring Error;
};

// args: the arguments after the program name. "--help" anywhere asks for the
// usage text; so does an empty command line, but as a usage error.
ParsedToolCommandLine ParseToolCommandLine(const std::vector<std::wstring>& args);
