#include "install/UniversalSources.h"

#include <algorithm>
#include <optional>

#include "install/InstallNames.h"

namespace {

// Only A to Z are folded; every other character must match exactly.
wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool StartsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix) {
  // This length check keeps std::equal from reading past the end of text.
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](wchar_t a, wchar_t b) { return AsciiLower(a) == AsciiLower(b); });
}

bool SamePathIgnoringCase(const std::wstring& a, const std::wstring& b) {
  // With equal lengths, a case-blind prefix match covers the whole string.
  return a.size() == b.size() && StartsWithIgnoringCase(a, b);
}

// With no backslash, npos + 1 wraps to 0 and the whole string is returned; "C:\a\b.dll" gives
// "b.dll".
std::wstring FileNameOf(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }

// Finds one universal file, asking for the system folders only when the
// package has no real copy.
class UniversalLocator {
 public:
  // Only references to both functions are kept, so the locator must not outlive its arguments.
  UniversalLocator(const std::function<FileKind(const std::wstring&)>& probe,
                   const std::function<std::vector<SystemFolder>()>& systemFolders)
      : probe_(probe), systemFolders_(systemFolders) {}

  std::optional<UniversalFileSource> Locate(const std::wstring& packagePath) {
    const std::wstring name = FileNameOf(packagePath);
    if (probe_(packagePath) == FileKind::Real) return UniversalFileSource{name, packagePath, UniversalOrigin::Package};
    // The folder list is fetched on the first name the package lacks and then cached, even when it
    // is empty.
    if (!asked_) {
      folders_ = systemFolders_();
      asked_ = true;
    }
    for (const SystemFolder& folder : folders_) {
      const std::wstring path = folder.Path + L"\\" + name;
      // Folders are tried in list order, and the first real file wins; paths too long for
      // FitsPathBuffer are skipped unprobed.
      if (FitsPathBuffer(path) && probe_(path) == FileKind::Real) return UniversalFileSource{name, path, folder.Origin};
    }
    return std::nullopt;
  }

 private:
  const std::function<FileKind(const std::wstring&)>& probe_;
  const std::function<std::vector<SystemFolder>()>& systemFolders_;
  bool asked_ = false;
  std::vector<SystemFolder> folders_;
};

}  // namespace

std::wstring UniversalSourceMessage(const UniversalFileSource& source) {
  const wchar_t* origin = L"the package";
  if (source.Origin == UniversalOrigin::SpoolerFolder) origin = L"the spooler's driver folder";
  if (source.Origin == UniversalOrigin::DriverStore) origin = L"the driver store";
  return L"Universal driver file \"" + source.Name + L"\" from " + origin + L": " + source.From;
}

std::wstring UniversalMissingMessage(const std::wstring& name) {
  return L"Universal driver file \"" + name +
         L"\" found nowhere: not in the package (or only as a stand-in), the spooler's driver folder or the driver "
         L"store";
}

bool IsStandInHead(const std::string& firstBytes) {
  static const std::string marker = "STAND-IN";
  if (firstBytes.compare(0, marker.size(), marker) == 0) return true;
  if (firstBytes.compare(0, 2, "*%") != 0) return false;
  const std::size_t text = firstBytes.find_first_not_of(' ', 2);
  return text != std::string::npos && firstBytes.compare(text, marker.size(), marker) == 0;
}

DriverStoreNames DriverStoreNamesFor(const std::wstring& archFolder) {
  // The match is exact, so "AMD64" falls through to the x86 names.
  if (archFolder == L"amd64") return {L"ntprint.inf_amd64_", L"Amd64"};
  if (archFolder == L"ia64") return {L"ntprint.inf_ia64_", L"IA64"};
  return {L"ntprint.inf_x86_", L"I386"};
}

bool IsDriverStoreFolder(const std::wstring& folderName, const std::wstring& prefix) {
  // Strictly longer: the bare prefix is rejected, and at least one character must follow it.
  return folderName.size() > prefix.size() && StartsWithIgnoringCase(folderName, prefix);
}

std::wstring StoreFolderOfInf(const std::wstring& infPath, const std::wstring& prefix) {
  const std::size_t slash = infPath.find_last_of(L'\\');
  if (slash == std::wstring::npos) return L"";
  const std::wstring folder = infPath.substr(0, slash);
  // For a path ending "\ntprint.inf_amd64_abc\ntprint.inf", the parent folder is kept only if its
  // own name carries the prefix; this keeps out a folder of another architecture.
  return IsDriverStoreFolder(FileNameOf(folder), prefix) ? folder : L"";
}

std::vector<std::wstring> NewestStoreFoldersFirst(std::vector<FolderEntry> entries, const std::wstring& prefix) {
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const FolderEntry& entry) { return !IsDriverStoreFolder(entry.Name, prefix); }),
                entries.end());
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    // Names are compared as raw characters, case included.
    return a.LastWrite != b.LastWrite ? a.LastWrite > b.LastWrite : a.Name > b.Name;
  });
  std::vector<std::wstring> names;
  for (FolderEntry& entry : entries) names.push_back(std::move(entry.Name));
  return names;
}

UniversalSourcing SourceUniversalFiles(StagingPlan& plan, const std::function<FileKind(const std::wstring&)>& probe,
                                       const std::function<std::vector<SystemFolder>()>& systemFolders) {
  UniversalSourcing sourcing;
  UniversalLocator locator(probe, systemFolders);
  // Indexed like plan.Copies; entries of non-universal copies stay empty and are never read.
  std::vector<std::wstring> sources(plan.Copies.size());
  for (std::size_t i = 0; i < plan.Copies.size(); ++i) {
    const FileCopy& copy = plan.Copies[i];
    if (!copy.Universal) continue;
    const std::wstring name = FileNameOf(copy.From);
    // Names are matched case-sensitively against those already resolved, so each name is probed
    // once, and every copy sharing a name takes the same source.
    auto known = std::find_if(sourcing.Sources.begin(), sourcing.Sources.end(),
                              [&](const UniversalFileSource& source) { return source.Name == name; });
    if (known == sourcing.Sources.end()) {
      std::optional<UniversalFileSource> found = locator.Locate(copy.From);
      if (!found) {
        sourcing.Missing = name;
        // Returning here, before the rewrite loop, is what leaves the plan untouched on failure.
        return sourcing;
      }
      known = sourcing.Sources.insert(sourcing.Sources.end(), std::move(*found));
    }
    sources[i] = known->From;
  }
  for (std::size_t i = 0; i < plan.Copies.size(); ++i) {
    if (plan.Copies[i].Universal) plan.Copies[i].From = sources[i];
  }
  // A file found in the very place it is staged to is there already; copying
  // it onto itself would fail.
  const auto inPlace = [](const FileCopy& copy) { return copy.Universal && SamePathIgnoringCase(copy.From, copy.To); };
  // remove_if keeps the remaining copies in their order.
  plan.Copies.erase(std::remove_if(plan.Copies.begin(), plan.Copies.end(), inPlace), plan.Copies.end());
  return sourcing;
}
