#pragma once
// The tool's standard output and error. The port library writes socket and
// USB diagnostics to the process's standard output; the console moves that
// to standard error before the library is loaded, so the tool's own output
// (one JSON document with --json) stays whole.
#include <windows.h>

#include <string>

class ToolConsole {
 public:
  ToolConsole();
  void Out(const std::wstring& text) const { Write(out_, text); }
  void Err(const std::wstring& text) const { Write(err_, text); }

 private:
  // Console windows get UTF-16 as it is; pipes and files get UTF-8.
  static void Write(HANDLE handle, const std::wstring& text);

  HANDLE out_;
  HANDLE err_;
};
