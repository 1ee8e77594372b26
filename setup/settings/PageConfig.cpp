/*
 * Helpers over any PageConfigStore. The cut in ReadPageConfigInt matches the longest text
 * PageConfigFile can return, so every store parses the same.
 */
#include "settings/PageConfig.h"

#include "catalog/ProfileText.h"

int ReadPageConfigInt(const PageConfigStore& store, const std::wstring& section,
                      const std::wstring& key, const std::wstring& def) {
  return ParseProfileInt(store.Read(section, key, def).substr(0, kProfileChars - 1));
}

std::wstring SelectionText(int selection) { return std::to_wstring(selection); }

void WritePageConfig(PageConfigStore& store, const PageConfigWrites& writes) {
  for (const PageConfigValue& write : writes) store.Write(write.Section, write.Key, write.Value);
}
