#include "catalog/LoadPrinterCatalog.h"

#include <windows.h>

std::wstring IniFileReader::Read(const std::wstring& section, const std::wstring& key,
                                 const std::wstring& def) const {
  wchar_t buf[kProfileChars] = {};
  const DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), def.c_str(), buf,
                                           static_cast<DWORD>(kProfileChars), path_.c_str());
  return std::wstring(buf, n);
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
