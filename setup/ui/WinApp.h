#pragma once
// The application object of the dialog framework: one per program, created
// during static initialization and run by the program's entry point.
#include <windows.h>

#include <string>

class CWinApp {
 public:
  CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  virtual ~CWinApp();

  // False ends the program without a message loop.
  virtual BOOL InitInstance() = 0;

  static CWinApp* Instance() { return instance_; }
  // Entry point body: registers for restart when asked, then InitInstance.
  int Run();

  const std::wstring& RegistryKey() const { return registryKey_; }

 protected:
  // Where the framework would keep per-user settings of the program.
  void SetRegistryKey(const wchar_t* key) { registryKey_ = key; }

  static constexpr DWORD kRestartManagerRestart = 1;
  DWORD RestartManagerSupportFlags = 0;

 private:
  static CWinApp* instance_;
  std::wstring registryKey_;
};
