/*
 * Copies a model's driver files into the printer driver directory and its monitor files into the
 * system directory. Each stage builds a StagingPlan, turns a plan fault into a Win32 error code
 * for the caller, then copies over existing files. Driver staging first fills in universal-driver
 * files and makes sure the version directory exists. Monitor staging turns off WOW64 file-system
 * redirection for its copies when the target asks.
 */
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
  // Reached only for a fault value outside the listed cases.
  return false;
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
  explicit FsRedirectionOff(bool wanted) {
    // When not wanted, the object is neither active nor failed, so the copies proceed with
    // redirection untouched.
    if (!wanted) return;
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

bool StageDriverFiles(const std::wstring& dataFiles, const std::wstring& driverFiles, const std::wstring& source,
                      const InstallTarget& target, UniversalSourcing* sourcing) {
  std::wstring driverDirectory;
  if (!PrinterDriverDirectory(target.Environment, driverDirectory)) return false;
  StagingPlan plan = PlanDriverCopies(source, driverDirectory, target.ArchFolder, dataFiles, driverFiles);
  if (!AcceptPlan(plan)) return false;
  UniversalSourcing found;
  // A caller without a sourcing object gets a local one, discarded on return.
  if (!SourceUniversalDriverFiles(plan, target.Environment, target.ArchFolder, sourcing ? *sourcing : found) ||
      !EnsureVersionDirectory(driverDirectory)) {
    return false;
  }
  for (const FileCopy& copy : plan.Copies) {
    // ERROR_ACCESS_DENIED on one copy is tolerated and the loop moves on to the next file.
    if (!CopyOver(copy) && GetLastError() != ERROR_ACCESS_DENIED) return false;
  }
  return true;
}

bool StageMonitorFiles(const std::wstring& monitorFiles, const std::wstring& source, const InstallTarget& target) {
  if (monitorFiles.empty()) return true;
  std::wstring systemDirectory;
  if (!SystemDirectory(systemDirectory)) return false;
  const StagingPlan plan = PlanMonitorCopies(source, systemDirectory, target.ArchFolder, monitorFiles);
  if (!AcceptPlan(plan)) return false;
  FsRedirectionOff redirection(target.LiftFsRedirection);
  if (redirection.Failed()) return false;
  for (const FileCopy& copy : plan.Copies) {
    if (CopyOver(copy)) continue;
    const DWORD error = GetLastError();
    // Any failed copy ends the loop: access denied or a sharing violation returns true, any other
    // error false.
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
  }
  return true;
}
