#pragma once
// config\pageconfig.dat under the current directory (the installer's source
// folder), through the private-profile functions, one call per key.
#include "settings/PageConfig.h"

class PageConfigFile : public PageConfigStore {
 public:
  std::wstring Read(const std::wstring& section, const std::wstring& key,
                    const std::wstring& def) const override;
  void Write(const std::wstring& section, const std::wstring& key,
             const std::wstring& value) override;
};
