#include "catalog/LoadPrinterCatalog.h"

#include <windows.h>

std::wstring IniFileReader::Read(const std::wstring& section, const std::wstring& key,
                                 const std::wstring& def) const {
  return ReadWholeProfileText([&](wchar_t* buffer, std::size_t size) -> std::size_t {
    return GetPrivateProfileStringW(section.c_str(), key.c_str(), def.c_str(), buffer, static_cast<DWORD>(size),
                                    path_.c_str());
  });
}

ProfileSection IniFileReader::ReadSection(const std::wstring& section) const {
  // Values are found under a section name with spaces around it, sections
  // only under the name itself.
  const std::size_t first = section.find_first_not_of(L" \t");
  const std::wstring name = first == std::wstring::npos ? L"" : section.substr(first, section.find_last_not_of(L" \t") - first + 1);
  return ProfileSection(ReadWholeProfileText([&](wchar_t* buffer, std::size_t size) -> std::size_t {
    return GetPrivateProfileSectionW(name.c_str(), buffer, static_cast<DWORD>(size), path_.c_str());
  }));
}

std::wstring CatalogPath() {
  static const wchar_t kFile[] = L"\\drivers.ini";
  wchar_t dir[kProfileChars] = {};
  const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(kProfileChars), dir);
  if (n == 0 || n + (sizeof kFile / sizeof kFile[0]) > kProfileChars) return L"";
  return std::wstring(dir, n) + kFile;
}

bool LoadPrinterCatalog(PrintObjectArray& groups) {
  const std::wstring path = CatalogPath();
  if (path.empty()) return false;
  return BuildPrinterCatalog(IniFileReader(path), groups);
}
