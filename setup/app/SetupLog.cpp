/*
 * Formats the log's lines, file names and fixed messages; nothing here touches a file.
 */
#include "app/SetupLog.h"

namespace {

std::wstring Digits(int value, std::size_t width) {
  std::wstring text = std::to_wstring(value);
  // Pads with leading zeros only: 7 at width 2 gives "07", while a value that is already wider is
  // kept whole.
  if (text.size() < width) text.insert(0, width - text.size(), L'0');
  return text;
}

}  // namespace

std::wstring FormatLogLine(const LogTime& time, std::uint32_t pid, const std::wstring& message) {
  std::wstring line = Digits(time.Year, 4) + L"-" + Digits(time.Month, 2) + L"-" + Digits(time.Day, 2) + L" " +
                      Digits(time.Hour, 2) + L":" + Digits(time.Minute, 2) + L":" + Digits(time.Second, 2) + L"." +
                      Digits(time.Millisecond, 3) + L" [" + std::to_wstring(pid) + L"] ";
  for (const wchar_t c : message) line.push_back(c == L'\r' || c == L'\n' ? L' ' : c);
  return line + L"\r\n";
}

std::wstring LogFilePath(const std::wstring& variable, const std::wstring& tempFolder) {
  if (!variable.empty()) return variable;
  std::wstring path = tempFolder;
  // An empty temporary folder leaves the bare file name, a path relative to the current directory.
  if (!path.empty() && path.back() != L'\\') path.push_back(L'\\');
  return path + L"TessalySetup.log";
}

// Strictly greater, so a log of exactly 1,048,576 bytes is still appended to.
bool LogNeedsRotation(std::uint64_t size) { return size > kLogRotateBytes; }

std::wstring RotatedLogPath(const std::wstring& path) { return path + L".1"; }

std::wstring StartedMessage(const std::wstring& commandLine) { return L"Setup started: " + commandLine; }

std::wstring ExitMessage(int exitCode) { return L"Exit code " + std::to_wstring(exitCode); }
