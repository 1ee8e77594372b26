/*
 * Turns the arguments after the program name into ToolOptions. A table of command rules fixes each
 * command's operand count and allowed options. The loop sorts arguments into operands and options,
 * and ApplyOption validates and stores each option value. The first problem ends parsing with an
 * error text and no options. Operands are assigned to Port, File or Queue only after their count
 * matches the rule.
 */
#include "ToolOptions.h"

#include <algorithm>
#include <cwchar>

namespace {

struct CommandRule {
  const wchar_t* Name;
  ToolCommand Command;
  std::size_t Operands;
  std::vector<std::wstring> Options;  // the options it takes besides --json and --help
};

const std::vector<CommandRule>& CommandRules() {
  static const std::vector<CommandRule> rules = {
      {L"ports", ToolCommand::Ports, 0, {}},
      {L"identify", ToolCommand::Identify, 1, {}},
      {L"status", ToolCommand::Status, 1, {}},
      {L"send", ToolCommand::Send, 2, {L"--timeout", L"--chunk"}},
      {L"test", ToolCommand::Test, 1, {L"--width", L"--timeout"}},
      {L"discover", ToolCommand::Discover, 0, {L"--from", L"--to", L"--port", L"--timeout"}},
      {L"remove", ToolCommand::Remove, 1, {L"--driver", L"--force"}},
  };
  return rules;
}

// Only the two flags stand alone; every other listed option consumes the next argument.
bool TakesValue(const std::wstring& option) { return option != L"--driver" && option != L"--force"; }

// Whole decimal text within [low, high].
std::optional<std::int32_t> ParseBounded(const std::wstring& text, long low, long high) {
  // Nine digits at most keep the value within long even where long is 32 bits, so wcstol cannot
  // overflow; signs and spaces are refused.
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](wchar_t c) {
        return c >= L'0' && c <= L'9';
      }))
    return std::nullopt;
  const long value = std::wcstol(text.c_str(), nullptr, 10);
  if (value < low || value > high) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

ParsedToolCommandLine Fail(const std::wstring& error) { return {std::nullopt, error}; }

// Stores one option's value; the error text when it is not valid.
std::wstring ApplyOption(ToolOptions& options, const std::wstring& name, const std::wstring& value) {
  if (name == L"--driver") options.Driver = true;
  if (name == L"--force") options.Force = true;
  if (name == L"--from") options.From = value;
  if (name == L"--to") options.To = value;
  if (name == L"--timeout") {
    options.Timeout = ParseBounded(value, 1, 600000);
    if (!options.Timeout) return L"--timeout takes milliseconds from 1 to 600000";
  }
  if (name == L"--chunk") {
    const auto chunk = ParseBounded(value, 1, 16 << 20);
    if (!chunk) return L"--chunk takes a byte count from 1 to 16777216";
    options.Chunk = *chunk;
  }
  if (name == L"--width") {
    const auto width = ParseBounded(value, 58, 112);
    // The range check alone lets 59 to 111 through, so only the three paper widths are accepted.
    if (!width || (*width != 58 && *width != 80 && *width != 112)) return L"--width takes 58, 80 or 112";
    options.Width = *width;
  }
  if (name == L"--port") {
    const auto port = ParseBounded(value, 1, 65535);
    if (!port) return L"--port takes a TCP port from 1 to 65535";
    options.PrinterPort = *port;
  }
  return L"";
}

}  // namespace

ParsedToolCommandLine ParseToolCommandLine(const std::vector<std::wstring>& args) {
  ToolOptions options;
  // --help wins over every other argument, even an unknown command, and returns default options
  // whose Command is Help.
  if (std::find(args.begin(), args.end(), L"--help") != args.end()) return {options, L""};
  if (args.empty()) return Fail(L"no command given");
  const auto rule = std::find_if(CommandRules().begin(), CommandRules().end(),
                                 [&](const CommandRule& r) { return args[0] == r.Name; });
  if (rule == CommandRules().end()) return Fail(L"unknown command '" + args[0] + L"'");
  options.Command = rule->Command;

  std::vector<std::wstring> operands;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::wstring& arg = args[i];
    // --json is accepted after every command without appearing in its rule.
    if (arg == L"--json") {
      options.Json = true;
      continue;
    }
    // Anything not starting with -- is an operand, including a lone '-'.
    if (arg.rfind(L"--", 0) != 0) {
      operands.push_back(arg);
      continue;
    }
    if (std::find(rule->Options.begin(), rule->Options.end(), arg) == rule->Options.end())
      return Fail(L"'" + std::wstring(rule->Name) + L"' does not take " + arg);
    std::wstring value;
    if (TakesValue(arg)) {
      if (i + 1 == args.size()) return Fail(arg + L" needs a value");
      // The next argument is taken as the value even when it starts with --, so '--timeout --json'
      // fails as a non-number.
      value = args[++i];
    }
    // Repeating an option overwrites its earlier value.
    const std::wstring error = ApplyOption(options, arg, value);
    if (!error.empty()) return Fail(error);
  }
  // Checked after all options, so a wrong operand count is reported only when every option was
  // valid.
  if (operands.size() != rule->Operands)
    return Fail(L"'" + std::wstring(rule->Name) + L"' takes " + std::to_wstring(rule->Operands) +
                (rule->Operands == 1 ? L" operand" : L" operands"));
  // One range end without the other is refused.
  if (options.From.empty() != options.To.empty()) return Fail(L"--from and --to go together");

  switch (options.Command) {
    case ToolCommand::Identify:
    case ToolCommand::Status:
    // The earlier count check guarantees that the operands used here exist.
    case ToolCommand::Test: options.Port = operands[0]; break;
    case ToolCommand::Send:
      options.Port = operands[0];
      options.File = operands[1];
      break;
    case ToolCommand::Remove: options.Queue = operands[0]; break;
    default: break;
  }
  return {options, L""};
}
