#pragma once
// The installation log: every run of Setup.exe appends lines that tell an
// administrator what was asked, what was chosen and why an installation
// failed. Other programs read it, so the fixed messages below keep their form.
// This part only formats; SetupLogWriter writes.
#include <cstdint>
#include <string>

struct LogTime {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// A log over this many bytes is moved to "<name>.1" (replacing an older one)
// before the next line is written.
constexpr std::uint64_t kLogRotateBytes = 1024 * 1024;

// "YYYY-MM-DD hh:mm:ss.mmm [pid] message" and CRLF. Line breaks inside the
// message become spaces, so that every event stays one line.
std::wstring FormatLogLine(const LogTime& time, std::uint32_t pid, const std::wstring& message);

// The file named by TESSALY_SETUP_LOG when set, else TessalySetup.log in the
// temporary folder.
std::wstring LogFilePath(const std::wstring& variable, const std::wstring& tempFolder);

bool LogNeedsRotation(std::uint64_t size);
std::wstring RotatedLogPath(const std::wstring& path);

// The first line of a run.
std::wstring StartedMessage(const std::wstring& commandLine);
// The last line of a run.
std::wstring ExitMessage(int exitCode);
