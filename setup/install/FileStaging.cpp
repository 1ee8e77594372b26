#include "install/FileStaging.h"

#include <windows.h>

#include "install/InstallFolders.h"
#include "install/InstallNames.h"
#include "install/StagingPlan.h"
#include "install/UniversalFileLookup.h"

namespace {

bool AcceptPlan(const StagingPlan& plan) {
  switch (plan.Fault) {
    case StagingFault::None: return true;
    case StagingFault::UnsafeName: SetLastError(ERROR_INVALID_NAME); return false;
    case StagingFault::PathTooLong: SetLastError(ERROR_FILENAME_EXCED_RANGE); return false;
  }
  return false;
}

bool RunsUnderWow64() {
  BOOL wow64 = FALSE;
  return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

template <typename Function>
Function Kernel32Function(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

// Lets a 32-bit installer on 64-bit Windows write the 64-bit system directory.
// A 64-bit process is never redirected and the switch would only fail there.
class FsRedirectionOff {
 public:
  explicit FsRedirectionOff(int architecture) {
    if ((architecture != 1 && architecture != 2) || !RunsUnderWow64()) return;
    auto disable = Kernel32Function<BOOL(WINAPI*)(PVOID*)>("Wow64DisableWow64FsRedirection");
    active_ = disable && disable(&old_);
    failed_ = !active_;
  }
  ~FsRedirectionOff() {
    if (!active_) return;
    // The caller reads the error of the failed copy after this.
    const DWORD error = GetLastError();
    auto revert = Kernel32Function<BOOL(WINAPI*)(PVOID)>("Wow64RevertWow64FsRedirection");
    if (revert) revert(old_);
    SetLastError(error);
  }
  FsRedirectionOff(const FsRedirectionOff&) = delete;
  FsRedirectionOff& operator=(const FsRedirectionOff&) = delete;

  bool Failed() const { return failed_; }

 private:
  PVOID old_ = nullptr;
  bool active_ = false;
  bool failed_ = false;
};

bool CopyOver(const FileCopy& copy) { return CopyFileW(copy.From.c_str(), copy.To.c_str(), FALSE) != FALSE; }

}  // namespace

bool StageDriverFiles(const std::wstring& dataFiles, const std::wstring& driverFiles, int architecture,
                      UniversalSourcing* sourcing) {
  std::wstring driverDirectory, source;
  if (!PrinterDriverDirectory(driverDirectory) || !InstallSource(source)) return false;
  StagingPlan plan = PlanDriverCopies(source, driverDirectory, ArchFolder(architecture), dataFiles, driverFiles);
  if (!AcceptPlan(plan)) return false;
  UniversalSourcing found;
  if (!SourceUniversalDriverFiles(plan, SpoolerEnvironment(architecture), ArchFolder(architecture),
                                  sourcing ? *sourcing : found)) {
    return false;
  }
  for (const FileCopy& copy : plan.Copies) {
    if (!CopyOver(copy) && GetLastError() != ERROR_ACCESS_DENIED) return false;
  }
  return true;
}

bool StageMonitorFiles(const std::wstring& monitorFiles, int architecture) {
  if (monitorFiles.empty()) return true;
  std::wstring source, systemDirectory;
  if (!InstallSource(source) || !SystemDirectory(systemDirectory)) return false;
  const StagingPlan plan = PlanMonitorCopies(source, systemDirectory, ArchFolder(architecture), monitorFiles);
  if (!AcceptPlan(plan)) return false;
  FsRedirectionOff redirection(architecture);
  if (redirection.Failed()) return false;
  for (const FileCopy& copy : plan.Copies) {
    if (CopyOver(copy)) continue;
    const DWORD error = GetLastError();
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
  }
  return true;
}
