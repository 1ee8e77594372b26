/*
 * Keeps INI values in one ordered map keyed by the lower-cased section and key joined by a
 * newline, so lookups ignore case and a section's keys sit next to each other. Read strips quotes
 * from the value it returns. ReadSection walks that run of keys and builds key=value text, each
 * entry ended by a NUL, in the layout the profile API gives a section.
 */
#pragma once
// An INI file in memory for the catalogue reader, with the profile API's
// case-insensitive names, whole values and quotes taken off.
#include <cwctype>
#include <map>
#include <string>

#include "catalog/PrinterCatalog.h"

class MemoryIni : public ProfileReader {
 public:
  MemoryIni& Set(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    values_[Lower(section) + L"\n" + Lower(key)] = value;
    return *this;
  }
  std::wstring Read(const std::wstring& section, const std::wstring& key, const std::wstring& def) const override {
    auto it = values_.find(Lower(section) + L"\n" + Lower(key));
    return it == values_.end() ? def : WithoutQuotes(it->second);
  }
  ProfileSection ReadSection(const std::wstring& section) const override {
    const std::wstring prefix = Lower(section) + L"\n";
    std::wstring lines;
    // The newline in the prefix stops section "Paper" from also taking the keys of "PaperX". Keys
    // come back lower-cased, as they are stored.
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix); ++it)
      lines.append(it->first.substr(prefix.size())).append(L"=").append(it->second).push_back(L'\0');
    return ProfileSection(lines);
  }

 private:
  static std::wstring Lower(std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
  }
  std::map<std::wstring, std::wstring> values_;
};
