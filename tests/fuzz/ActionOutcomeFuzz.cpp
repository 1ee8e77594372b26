// What the custom actions read from the programs they run: Setup.exe's
// installation log (any bytes, as the file holds them), its exit code and the
// removal tool's exit code and output.
#include <string_view>

#include "FuzzInput.h"
#include "ActionOutcome.h"

namespace {

// The message of a log line "<time> [<pid>] <message>", after the first "] ".
std::string_view MessageOf(std::string_view line) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] == ']' && line[i + 1] == ' ') return line.substr(i + 2);
  }
  return {};
}

// The last line, CRLF or LF ended, whose message is "Step ... failed: ...".
std::string LastFailedStep(const std::string& log) {
  std::string found;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = start;
    while (end < log.size() && log[end] != '\n') ++end;
    std::string_view line(log.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view message = MessageOf(line);
    if (message.starts_with("Step ") && message.find(" failed: ") != std::string_view::npos) found = message;
    start = end + 1;
  }
  return found;
}

bool EndsWith(const std::wstring& text, const std::wstring& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const long exitCode = static_cast<long>(static_cast<std::int32_t>(input.Number()));
  const PrinterProperties printer{input.Line(), input.Line(), input.Line(), input.Line()};
  const std::wstring toolOutput = input.Line();
  // The rest is the log, bytes as they stand.
  std::string log;
  while (!input.Empty()) log.push_back(static_cast<char>(input.Byte()));

  const std::string step = FailedStep(log);
  FuzzCheck(step == LastFailedStep(log), "the message of the last failed-step line");
  FuzzCheck(step.find('\n') == std::string::npos, "one line");

  const std::wstring wideStep(step.begin(), step.end());
  const ActionOutcome setup = JudgeSetupExit(exitCode, printer, wideStep);
  FuzzCheck(setup.Succeeded == (exitCode == kSetupInstalled), "only exit code 3 is an installation");
  FuzzCheck(setup.Message.find(L"\"" + printer.Queue + L"\"") != std::wstring::npos, "the message names the queue");
  if (exitCode == kSetupFailed && !step.empty()) FuzzCheck(EndsWith(setup.Message, wideStep), "the failed step is told");

  const ActionOutcome removal = JudgeQueueRemoval(exitCode, printer.Queue, toolOutput);
  FuzzCheck(removal.Succeeded == (exitCode == 0 || exitCode == 3), "removed or already gone");
  FuzzCheck(removal.Message.find(L"\"" + printer.Queue + L"\"") != std::wstring::npos, "the message names the queue");
  return 0;
}
