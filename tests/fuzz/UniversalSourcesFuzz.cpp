// What the machine tells the installer about the universal driver's files:
// a file's first bytes (a marked stand-in or a real file), the .inf path the
// system reports and the driver store's folder names and times.
#include <vector>

#include "FuzzInput.h"
#include "install/UniversalSources.h"

namespace {

bool StartsWith(const std::string& text, std::size_t at, const std::string& start) {
  return text.size() >= at + start.size() && text.substr(at, start.size()) == start;
}

// "STAND-IN" at the start, or after "*%" and any spaces.
bool MarkedStandIn(const std::string& head) {
  if (StartsWith(head, 0, "STAND-IN")) return true;
  if (!StartsWith(head, 0, "*%")) return false;
  std::size_t at = 2;
  while (at < head.size() && head[at] == ' ') ++at;
  return StartsWith(head, at, "STAND-IN");
}

wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; }

bool StoreFolderName(const std::wstring& name, const std::wstring& prefix) {
  if (name.size() <= prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(name[i]) != Lower(prefix[i])) return false;
  }
  return true;
}

void CheckInfPath(const std::wstring& infPath, const std::wstring& prefix) {
  const std::wstring folder = StoreFolderOfInf(infPath, prefix);
  if (folder.empty()) return;
  FuzzCheck(infPath.size() > folder.size() && infPath.compare(0, folder.size(), folder) == 0 &&
                infPath[folder.size()] == L'\\' && infPath.find(L'\\', folder.size() + 1) == std::wstring::npos,
            "the folder is the one that holds the file");
  FuzzCheck(StoreFolderName(folder.substr(folder.find_last_of(L'\\') + 1), prefix), "the folder is a store folder");
}

// Newest first, and of equal times the later name first.
bool Before(const FolderEntry& a, const FolderEntry& b) {
  return a.LastWrite > b.LastWrite || (a.LastWrite == b.LastWrite && a.Name > b.Name);
}

void CheckNewestFirst(const std::vector<FolderEntry>& entries, const std::wstring& prefix) {
  std::vector<FolderEntry> expected;
  for (const FolderEntry& entry : entries) {
    if (!StoreFolderName(entry.Name, prefix)) continue;
    auto at = expected.begin();
    while (at != expected.end() && !Before(entry, *at)) ++at;
    expected.insert(at, entry);
  }
  const std::vector<std::wstring> names = NewestStoreFoldersFirst(entries, prefix);
  FuzzCheck(names.size() == expected.size(), "every store folder and nothing else");
  for (std::size_t i = 0; i < names.size() && i < expected.size(); ++i)
    FuzzCheck(names[i] == expected[i].Name, "newest first, of equal times the later name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  // As many first bytes as the probe reads, or fewer from a short file.
  std::string head = input.NarrowLine();
  if (head.size() > kStandInHeadBytes) head.resize(kStandInHeadBytes);
  FuzzCheck(IsStandInHead(head) == MarkedStandIn(head), "a stand-in is told by its mark");

  const std::wstring prefix = DriverStoreNamesFor(input.Line()).FolderPrefix;
  CheckInfPath(input.Line(), prefix);
  std::vector<FolderEntry> entries;
  while (!input.Empty() && entries.size() < 64) {
    const std::uint64_t time = input.Byte() % 4;  // few times, so that equal ones meet
    entries.push_back({input.Line(), time});
  }
  CheckNewestFirst(entries, prefix);
  return 0;
}
