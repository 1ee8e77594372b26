/*
 * Turns what the custom actions' programs report into a success flag and a message that names the
 * queue. For Setup.exe it uses the exit code plus the failed step found in its log. For the
 * removal tool it uses the exit code plus the tool's trimmed output. FailedStep reads the UTF-8
 * log line by line. The caller converts its result to UTF-16 before passing it to JudgeSetupExit.
 */
#include "ActionOutcome.h"

#include <string_view>

namespace {

constexpr long kToolRemoved = 0;
constexpr long kToolNotFound = 3;

// The message is whatever follows the first "] " of a line; e.g. "[info] Step 4 (copy) failed: x"
// gives "Step 4 (copy) failed: x", and a line without "] " gives an empty view.
std::string_view MessageOf(std::string_view line) {
  const std::size_t mark = line.find("] ");
  return mark == std::string_view::npos ? std::string_view() : line.substr(mark + 2);
}

// substr clamps on shorter messages, so an empty message simply fails the "Step " test.
bool IsFailedStep(std::string_view message) {
  return message.substr(0, 5) == "Step " && message.find(" failed: ") != std::string_view::npos;
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

std::wstring Trimmed(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

}  // namespace

std::string FailedStep(const std::string& logText) {
  std::string_view rest(logText), found;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A last line with no newline empties rest, so the loop ends after handling it.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Drops the carriage return of CRLF logs so it does not end up in the returned message.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Each match overwrites the previous one, so the last failed step in the log wins.
    if (IsFailedStep(MessageOf(line))) found = MessageOf(line);
  }
  return std::string(found);
}

ActionOutcome JudgeSetupExit(long exitCode, const PrinterProperties& printer, const std::wstring& failedStep) {
  const std::wstring queue = L"Printer " + Quoted(printer.Queue);
  switch (exitCode) {
    case kSetupInstalled:
      return {true, queue + L" installed (" + printer.Model + L")"};
    case kSetupFailed:
      return {false, queue + L" was not installed: " +
                         (failedStep.empty() ? std::wstring(L"Setup.exe reported a failed step but its log names none")
                                             : failedStep)};
    case kSetupNoModel:
      return {false, queue + L" was not installed: no such model " + Quoted(printer.Model) +
                         L" among the printers of type " + Quoted(printer.Type)};
    default:
      return {false, queue + L" was not installed: Setup.exe ended with exit code " + std::to_wstring(exitCode)};
  }
}

ActionOutcome JudgeQueueRemoval(long exitCode, const std::wstring& queue, const std::wstring& toolOutput) {
  const std::wstring output = Trimmed(toolOutput);
  switch (exitCode) {
    case kToolRemoved:
      return {true, L"Printer " + Quoted(queue) + L" removed: " + output};
    // A queue that no longer exists counts as removed, so the action succeeds for it.
    case kToolNotFound:
      return {true, L"Printer " + Quoted(queue) + L" was already gone"};
    default:
      // The tool's own output is preferred as the reason; the exit code is named only when the
      // tool printed nothing.
      return {false, L"Printer " + Quoted(queue) + L" was not removed: " +
                         (output.empty() ? L"tessaly-port.exe ended with exit code " + std::to_wstring(exitCode)
                                         : output)};
  }
}
