// tessaly-port: the technician's command-line tool for printers and ports.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Commands.h"
#include "Reports.h"
#include "ToolConsole.h"
#include "ToolOptions.h"
#include "Usage.h"

int wmain(int argc, wchar_t** argv) {
  const ToolConsole console;
  const std::vector<std::wstring> args(argv + 1, argv + argc);
  const ParsedToolCommandLine parsed = ParseToolCommandLine(args);
  if (!parsed.Options) {
    if (std::find(args.begin(), args.end(), L"--json") != args.end())
      console.Out(ErrorJson(parsed.Error, kExitUsage));
    console.Err(L"tessaly-port: " + parsed.Error + L"\n\n" + UsageText());
    return kExitUsage;
  }
  const ToolOptions& options = *parsed.Options;
  // Progress goes to standard error, one line rewritten in place, so standard
  // output keeps only the result.
  bool progressShown = false;
  const CommandResult result = RunToolCommand(options, [&](const std::wstring& line) {
    console.Err(L"\rsending: " + line);
    progressShown = true;
  });
  if (progressShown) console.Err(L"\n");
  if (options.Json && result.Output.empty())
    console.Out(ErrorJson(result.Error, result.Exit));
  else
    console.Out(result.Output);
  if (!result.Error.empty()) console.Err(L"tessaly-port: " + result.Error + L"\n");
  return result.Exit;
}
