#pragma once
// The running installation as a custom action sees it: its properties, its
// log and its error messages.
#include <windows.h>
#include <msi.h>

#include <string>

class MsiSession {
 public:
  explicit MsiSession(MSIHANDLE install) : install_(install) {}

  std::wstring Property(const wchar_t* name) const;
  // A line in the MSI log (msiexec /l*v).
  void Log(const std::wstring& text) const;
  // The installation's error: shown in a full UI, logged always.
  void Error(const std::wstring& text) const;

 private:
  void Send(INSTALLMESSAGE kind, const std::wstring& text) const;

  MSIHANDLE install_;
};
