/*
 * Writes each log line by opening the file for appending, moving it aside when it is oversized,
 * and closing it again, so other processes can read or write the file between lines. ProcessLog
 * builds the single writer on its first call, from TESSALY_SETUP_LOG or the temporary folder.
 */
#include "app/SetupLogWriter.h"

#include <windows.h>

#include <string>

#include "app/SetupLog.h"
#include "common/win32/Handles.h"

namespace {

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       nullptr);
  // A failed conversion gives zero bytes to write.
  std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

std::wstring EnvironmentValue(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return L"";
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
  // The first size includes the terminator; a value that grew between the two calls returns a
  // length no less than size and is dropped.
  value.resize(length < size ? length : 0);
  return value;
}

std::wstring TempFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  // A result over MAX_PATH is the room the path would need, so the folder is treated as unknown.
  return length > 0 && length <= MAX_PATH ? std::wstring(buffer, length) : L"";
}

LogTime Now() {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

win32::UniqueFile OpenForAppending(const std::wstring& path) {
  return win32::UniqueFile(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE |
                                         FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool Oversized(HANDLE file) {
  LARGE_INTEGER size = {};
  return GetFileSizeEx(file, &size) && LogNeedsRotation(static_cast<std::uint64_t>(size.QuadPart));
}

// Keeps the caller's last error across the writing.
class LastErrorKept {
 public:
  LastErrorKept() : error_(GetLastError()) {}
  ~LastErrorKept() { SetLastError(error_); }
  LastErrorKept(const LastErrorKept&) = delete;
  LastErrorKept& operator=(const LastErrorKept&) = delete;

 private:
  DWORD error_;
};

}  // namespace

void SetupLogWriter::Write(const std::wstring& message) {
  // Declared first so that it is destroyed last, after closing the file handle, which could change
  // the last error.
  const LastErrorKept kept;
  const std::string line = Utf8(FormatLogLine(Now(), GetCurrentProcessId(), message));
  // The line is formatted before the lock is taken; the lock keeps the rotations and writes of
  // different threads from interleaving.
  const std::lock_guard<std::mutex> hold(lock_);
  win32::UniqueFile file = OpenForAppending(path_);
  if (!file) return;
  if (Oversized(file.get())) {
    file.reset();
    MoveFileExW(path_.c_str(), RotatedLogPath(path_).c_str(), MOVEFILE_REPLACE_EXISTING);
    file = OpenForAppending(path_);
    if (!file) return;
  }
  DWORD written = 0;
  WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

SetupLogWriter& ProcessLog() {
  static SetupLogWriter log(LogFilePath(EnvironmentValue(L"TESSALY_SETUP_LOG"), TempFolder()));
  return log;
}
