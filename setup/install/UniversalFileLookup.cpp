#include "install/UniversalFileLookup.h"

#include <windows.h>

#include "common/win32/Handles.h"
#include "install/InstallFolders.h"
#include "install/InstallNames.h"

namespace {

FileKind ProbeFile(const std::wstring& path) {
  // Every share mode is allowed, so a file another process has open can still be read.
  const win32::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return FileKind::Missing;
  char head[kStandInHeadBytes] = {};
  DWORD read = 0;
  // A failed read counts as missing. A short file passes only the bytes actually read.
  if (!ReadFile(file.get(), head, sizeof head, &read, nullptr)) return FileKind::Missing;
  return IsStandInHead(std::string(head, read)) ? FileKind::StandIn : FileKind::Real;
}

// The spooler's folder of installed version-3 drivers for the target
// environment, where older systems keep the universal driver once any driver
// built on it is installed.
std::wstring SpoolerVersionFolder(const std::wstring& environment) {
  std::wstring folder;
  // When the directory cannot be had, the empty result makes UniversalSystemFolders leave this
  // folder out.
  return PrinterDriverDirectory(environment, folder) ? folder + L"\\3" : L"";
}

// Only newer systems have the function, so it is looked up by name. It
// answers for the running system's architecture; a folder of another one is
// not taken.
std::wstring StoreFolderFromSetupApi(const std::wstring& prefix) {
  using InfDriverStoreLocation = BOOL(WINAPI*)(PCWSTR, void*, PCWSTR, PWSTR, DWORD, PDWORD);
  const win32::Module setupapi(LoadLibraryW(L"setupapi.dll"));
  if (!setupapi) return L"";
  const auto locate = reinterpret_cast<InfDriverStoreLocation>(
      reinterpret_cast<void*>(GetProcAddress(setupapi.get(), "SetupGetInfDriverStoreLocationW")));
  wchar_t inf[kPathChars] = {};
  DWORD needed = 0;
  // A null locate means the function is absent; that, or a failed call, gives an empty result,
  // which sends the caller to the on-disk scan.
  if (!locate || !locate(L"ntprint.inf", nullptr, nullptr, inf, kPathChars, &needed)) return L"";
  return StoreFolderOfInf(inf, prefix);
}

std::vector<std::wstring> StoreFoldersOnDisk(const std::wstring& prefix) {
  std::wstring system;
  if (!SystemDirectory(system)) return {};
  const std::wstring repository = system + L"\\DriverStore\\FileRepository";
  WIN32_FIND_DATAW found = {};
  // The pattern also matches plain files and the bare prefix; non-directories are skipped below,
  // and NewestStoreFoldersFirst drops the rest.
  const win32::FileSearch search(FindFirstFileW((repository + L"\\" + prefix + L"*").c_str(), &found));
  if (!search) return {};
  std::vector<FolderEntry> entries;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    // The two halves of the write time are joined into one 64-bit count, so folders can be
    // compared by a single number.
    const std::uint64_t written =
        (static_cast<std::uint64_t>(found.ftLastWriteTime.dwHighDateTime) << 32) | found.ftLastWriteTime.dwLowDateTime;
    entries.push_back({found.cFileName, written});
  } while (FindNextFileW(search.get(), &found));
  std::vector<std::wstring> folders;
  for (const std::wstring& name : NewestStoreFoldersFirst(std::move(entries), prefix)) {
    folders.push_back(repository + L"\\" + name);
  }
  return folders;
}

std::vector<SystemFolder> UniversalSystemFolders(const std::wstring& environment, const std::wstring& archFolder) {
  std::vector<SystemFolder> folders;
  const std::wstring spooler = SpoolerVersionFolder(environment);
  if (!spooler.empty()) folders.push_back({UniversalOrigin::SpoolerFolder, spooler});
  const DriverStoreNames store = DriverStoreNamesFor(archFolder);
  std::vector<std::wstring> storeFolders;
  // The on-disk scan runs only when setupapi reports no matching folder.
  const std::wstring reported = StoreFolderFromSetupApi(store.FolderPrefix);
  if (reported.empty()) {
    storeFolders = StoreFoldersOnDisk(store.FolderPrefix);
  } else {
    storeFolders.push_back(reported);
  }
  for (const std::wstring& folder : storeFolders) {
    // Each store folder is searched in its architecture subfolder, for example
    // "...\ntprint.inf_amd64_<hash>\Amd64".
    folders.push_back({UniversalOrigin::DriverStore, folder + L"\\" + store.Subfolder});
  }
  return folders;
}

}  // namespace

bool SourceUniversalDriverFiles(StagingPlan& plan, const std::wstring& environment, const std::wstring& archFolder,
                                UniversalSourcing& sourcing) {
  // The lambda holds environment and archFolder by reference; that is safe because it is called
  // only within this call.
  sourcing =
      SourceUniversalFiles(plan, ProbeFile, [&] { return UniversalSystemFolders(environment, archFolder); });
  if (sourcing.Missing.empty()) return true;
  // Sourcing is filled either way; the error code is set only on failure, so callers can read it
  // after the false result.
  SetLastError(ERROR_FILE_NOT_FOUND);
  return false;
}
