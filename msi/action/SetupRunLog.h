#pragma once
// The installation log of the Setup.exe run a custom action starts: a file of
// its own in the temporary folder, read back once the run has ended.
#include <string>

class SetupRunLog {
 public:
  // Creates the empty file; Path() is empty when that failed.
  SetupRunLog();
  ~SetupRunLog();
  SetupRunLog(const SetupRunLog&) = delete;
  SetupRunLog& operator=(const SetupRunLog&) = delete;

  const std::wstring& Path() const { return path_; }
  // The whole log as UTF-8 text.
  std::string Text() const;

 private:
  std::wstring path_;
};
