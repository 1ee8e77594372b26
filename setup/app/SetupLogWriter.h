#pragma once
// Appends the installation log's lines to its file. Every failure here is
// swallowed and the thread's last error is kept: a log that cannot be written
// never changes what the installation does or reports.
#include <mutex>
#include <string>

class SetupLogWriter {
 public:
  explicit SetupLogWriter(std::wstring path) : path_(std::move(path)) {}
  SetupLogWriter(const SetupLogWriter&) = delete;
  SetupLogWriter& operator=(const SetupLogWriter&) = delete;

  // One line, stamped with the local time and this process's id.
  void Write(const std::wstring& message);

 private:
  std::wstring path_;
  std::mutex lock_;
};

// The log of this process, at the path LogFilePath gives.
SetupLogWriter& ProcessLog();
