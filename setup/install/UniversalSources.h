#pragma once
// Where the universal printer driver's files come from. They are not ours to
// ship, so a package may leave them out or carry marked stand-ins; the
// machine's own copies are then taken instead: the spooler's version folder
// first, then the driver store folder of the in-box ntprint.inf.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "install/StagingPlan.h"

enum class UniversalOrigin { Package, SpoolerFolder, DriverStore };

// Where one universal file is staged from.
struct UniversalFileSource {
  std::wstring Name;
  std::wstring From;
  UniversalOrigin Origin = UniversalOrigin::Package;
};

// Installation log lines: where one universal file came from, and the one
// found nowhere.
std::wstring UniversalSourceMessage(const UniversalFileSource& source);
std::wstring UniversalMissingMessage(const std::wstring& name);

struct UniversalSourcing {
  std::vector<UniversalFileSource> Sources;  // one per file name, in plan order
  std::wstring Missing;                      // the first file found nowhere
};

// What a candidate path holds: nothing usable, one of our marked stand-ins, or
// a file worth staging.
enum class FileKind { Missing, StandIn, Real };

// How many first bytes tell a stand-in from a real file.
constexpr std::size_t kStandInHeadBytes = 16;

// Stand-ins say so at their start: "STAND-IN", or "*% STAND-IN" in a GPD
// comment.
bool IsStandInHead(const std::string& firstBytes);

struct SystemFolder {
  UniversalOrigin Origin;
  std::wstring Path;
};

// The driver store's names for the target architecture, by its package
// folder: the folder prefix "ntprint.inf_amd64_" and its file subfolder
// "Amd64" for "amd64", "ntprint.inf_ia64_" / "IA64" for "ia64",
// "ntprint.inf_x86_" / "I386" otherwise.
struct DriverStoreNames {
  std::wstring FolderPrefix;
  std::wstring Subfolder;
};
DriverStoreNames DriverStoreNamesFor(const std::wstring& archFolder);

// Whether a driver store folder name belongs to that prefix (letter case
// ignored, a hash after the prefix required).
bool IsDriverStoreFolder(const std::wstring& folderName, const std::wstring& prefix);

// The store folder that holds an .inf path the system reported, when that
// folder is one of the prefix's; empty otherwise.
std::wstring StoreFolderOfInf(const std::wstring& infPath, const std::wstring& prefix);

struct FolderEntry {
  std::wstring Name;
  std::uint64_t LastWrite = 0;
};
// The names of the entries that are store folders for the prefix, newest
// first; equal times keep the later name first.
std::vector<std::wstring> NewestStoreFoldersFirst(std::vector<FolderEntry> entries, const std::wstring& prefix);

// Sets the source of each universal copy of the plan: the package's own file
// when it is real, else the first real file of that name in the system
// folders (asked for once, and only when needed). Copies of our own files are
// left alone; a copy whose source is its own target leaves the plan. On a
// file found nowhere the plan is unchanged and Missing names the file.
UniversalSourcing SourceUniversalFiles(StagingPlan& plan, const std::function<FileKind(const std::wstring&)>& probe,
                                       const std::function<std::vector<SystemFolder>()>& systemFolders);
