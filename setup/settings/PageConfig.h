#pragma once
// The settings file config\pageconfig.dat: one text value per section and
// key. Pages read it through a store so that their decisions can be tested
// without the file.
#include <string>
#include <vector>

class PageConfigStore {
 public:
  virtual ~PageConfigStore() = default;
  // The stored value, at most 259 characters, or def when it is missing.
  virtual std::wstring Read(const std::wstring& section, const std::wstring& key,
                            const std::wstring& def) const = 0;
  // Failures are not reported: the wizard goes on without the settings.
  virtual void Write(const std::wstring& section, const std::wstring& key,
                     const std::wstring& value) = 0;
};

struct PageConfigValue {
  std::wstring Section;
  std::wstring Key;
  std::wstring Value;
  bool operator==(const PageConfigValue&) const = default;
};

using PageConfigWrites = std::vector<PageConfigValue>;

// A stored value read as a decimal integer (fraction dropped, no digits = 0).
int ReadPageConfigInt(const PageConfigStore& store, const std::wstring& section,
                      const std::wstring& key, const std::wstring& def);
// A list choice as stored: its zero-based index, -1 for none.
std::wstring SelectionText(int selection);
// Performs the writes in order.
void WritePageConfig(PageConfigStore& store, const PageConfigWrites& writes);
