#pragma once
// The installation log of the Setup.exe run a custom action starts: a file of
// its own in the temporary folder, read back once the run has ended.
#include <string>

class SetupLog {
 public:
  // Creates the empty file; Path() is empty when that failed.
  SetupLog();
  ~SetupLog();
  SetupLog(const SetupLog&) = delete;
  SetupLog& operator=(const SetupLog&) = delete;

  const std::wstring& Path() const { return path_; }
  // The whole log as UTF-8 text.
  std::string Text() const;

 private:
  std::wstring path_;
};
