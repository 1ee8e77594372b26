/*
 * Chooses the folder the installer reads drivers.ini from, testing each candidate's catalogue path
 * through the caller's fileExists; FolderOf derives a candidate from a file path.
 */
#include "catalog/SourceFolder.h"

#include "catalog/ProfileText.h"

std::wstring CatalogPathIn(const std::wstring& folder) {
  std::wstring path = folder + L"\\drivers.ini";
  // An empty folder or a path too long for a profile buffer yields empty, which ChooseSourceFolder
  // treats as having no catalogue.
  if (folder.empty() || path.size() >= kProfileChars) return L"";
  return path;
}

std::wstring ChooseSourceFolder(const std::vector<std::wstring>& candidates,
                                const std::function<bool(const std::wstring&)>& fileExists) {
  for (const std::wstring& folder : candidates) {
    const std::wstring catalog = CatalogPathIn(folder);
    if (!catalog.empty() && fileExists(catalog)) return folder;
  }
  return candidates.empty() ? L"" : candidates.front();
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? L"" : path.substr(0, slash);
}
