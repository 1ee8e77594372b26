/*
 * Implements the store with the private-profile functions on a path relative to the current
 * directory.
 */
#include "settings/PageConfigFile.h"

#include <windows.h>

#include "catalog/ProfileText.h"

namespace {
constexpr wchar_t kPageConfigPath[] = L"config\\pageconfig.dat";
}

std::wstring PageConfigFile::Read(const std::wstring& section, const std::wstring& key,
                                  const std::wstring& def) const {
  wchar_t value[kProfileChars] = {};
  // A missing key copies def. Longer values are cut to fit the buffer, and the returned count
  // excludes the terminating null.
  const DWORD length = GetPrivateProfileStringW(section.c_str(), key.c_str(), def.c_str(), value,
                                                kProfileChars, kPageConfigPath);
  return std::wstring(value, length);
}

void PageConfigFile::Write(const std::wstring& section, const std::wstring& key,
                           const std::wstring& value) {
  // The result is ignored, as the store's contract allows.
  WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), kPageConfigPath);
}
