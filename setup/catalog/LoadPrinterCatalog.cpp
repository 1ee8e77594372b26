/*
 * Reads drivers.ini from the chosen source folder through GetPrivateProfileStringW, and finds that
 * folder from the current directory and the program's folder.
 */
#include "catalog/LoadPrinterCatalog.h"

#include <windows.h>

#include "catalog/SourceFolder.h"

std::wstring IniFileReader::Read(const std::wstring& section, const std::wstring& key,
                                 const std::wstring& def) const {
  wchar_t buf[kProfileChars] = {};
  const DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), def.c_str(), buf,
                                           static_cast<DWORD>(kProfileChars), path_.c_str());
  // A longer value comes back cut to 259 characters, the count that the call returns.
  return std::wstring(buf, n);
}

namespace {

std::wstring CurrentDirectory() {
  wchar_t dir[kProfileChars] = {};
  const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(kProfileChars), dir);
  // A count of kProfileChars or more is the room a longer path needs, so the folder is unknown.
  return n == 0 || n >= kProfileChars ? L"" : std::wstring(dir, n);
}

std::wstring ProgramFolder() {
  wchar_t path[kProfileChars] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(kProfileChars));
  return n == 0 || n >= kProfileChars ? L"" : FolderOf(std::wstring(path, n));
}

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // A directory named drivers.ini does not count.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::wstring InstallSourceFolder() { return ChooseSourceFolder({CurrentDirectory(), ProgramFolder()}, FileExists); }

std::wstring CatalogPath() { return CatalogPathIn(InstallSourceFolder()); }

bool LoadPrinterCatalog(const std::wstring& sourceFolder, PrintObjectArray& groups) {
  const std::wstring path = CatalogPathIn(sourceFolder);
  // An unusable folder leaves groups untouched and reports no enhanced mode.
  if (path.empty()) return false;
  return BuildPrinterCatalog(IniFileReader(path), groups);
}
