#pragma once
// A pageconfig.dat kept in memory: values by section and key, and every read
// and write in the order the code made them.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "settings/PageConfig.h"

class MemoryPageConfig : public PageConfigStore {
 public:
  std::map<std::pair<std::wstring, std::wstring>, std::wstring> Values;
  mutable std::vector<std::wstring> Reads;  // "Section/Key"
  PageConfigWrites Writes;

  std::wstring Read(const std::wstring& section, const std::wstring& key,
                    const std::wstring& def) const override {
    Reads.push_back(section + L"/" + key);
    const auto found = Values.find({section, key});
    return found == Values.end() ? def : found->second;
  }
  void Write(const std::wstring& section, const std::wstring& key,
             const std::wstring& value) override {
    Values[{section, key}] = value;
    Writes.push_back({section, key, value});
  }
};
