#pragma once
// Starting one of the installed programs without a window and waiting for it.
#include <windows.h>

#include <string>

struct ProgramRun {
  bool Started = false;
  DWORD StartError = ERROR_SUCCESS;  // when it did not start
  long ExitCode = -1;
  std::string Output;  // standard output and error, when asked for
};

// Runs "<program>" <arguments> in folder and waits for it to end: installing a
// printer has no time limit, as Setup.exe's own wait has none.
ProgramRun RunProgram(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder,
                      bool captureOutput);

// Everything a file or pipe gives until it ends.
std::string ReadToEnd(HANDLE source);

// The programs run here write UTF-8.
std::wstring WideFromUtf8(const std::string& text);
