#pragma once
// An INI file in memory for the catalogue reader, with the profile API's
// case-insensitive names and whole values.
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
    return it == values_.end() ? def : it->second;
  }

 private:
  static std::wstring Lower(std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
  }
  std::map<std::wstring, std::wstring> values_;
};
