// Where the universal-driver files are staged from: stand-in marks, driver
// store folder names and order, and the search over package and system.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "install/UniversalSources.h"

TEST(UniversalSources, StandInsAreKnownByTheirFirstBytes) {
  for (const char* head : {"STAND-IN for UNIDRV.DLL (amd64)", "*% STAND-IN: not th", "*%    STAND-IN", "STAND-IN"}) {
    EXPECT_TRUE(IsStandInHead(std::string(head).substr(0, kStandInHeadBytes))) << head;
  }
  // The length argument keeps the embedded zero bytes. An executable image header starting with MZ
  // must not count.
  const std::string pe("MZ\x90\0\x03\0\0\0", 8);
  // These are rejected: a truncated mark, a leading space, lower case, no space after "*%", a tab
  // instead of spaces, and empty input.
  for (const std::string& head : {pe, std::string("*% Tessaly T80"), std::string(""), std::string("STAND-I"),
                                  std::string(" STAND-IN"), std::string("stand-in"), std::string("*%STAND-"),
                                  std::string("*%\tSTAND-IN")}) {
    EXPECT_FALSE(IsStandInHead(head)) << head;
  }
}

TEST(UniversalSources, DriverStoreFoldersOfTheTargetArchitectureNewestFirst) {
  struct Case { const wchar_t* archFolder; const wchar_t* prefix; const wchar_t* subfolder; };
  for (const Case& c : {Case{L"amd64", L"ntprint.inf_amd64_", L"Amd64"}, Case{L"x86", L"ntprint.inf_x86_", L"I386"},
                        Case{L"ia64", L"ntprint.inf_ia64_", L"IA64"}}) {
    // Each architecture folder maps to its store folder prefix and to the subfolder that holds its
    // files.
    const DriverStoreNames names = DriverStoreNamesFor(c.archFolder);
    EXPECT_EQ(names.FolderPrefix, c.prefix) << c.archFolder;
    EXPECT_EQ(names.Subfolder, c.subfolder) << c.archFolder;
  }

  const std::wstring amd64 = L"ntprint.inf_amd64_";
  // Kept are amd64 ntprint.inf folders with a non-empty suffix after the prefix, in either letter
  // case. The x86, other-INF, empty-suffix and underscore-less entries drop out despite their
  // times of 50 and 99. The tie at 30 comes out bbb before ccc, not in input order.
  const std::vector<FolderEntry> entries = {
      {L"ntprint.inf_amd64_aaa", 10},  {L"NTPRINT.INF_AMD64_ccc", 30}, {L"ntprint.inf_x86_ddd", 99},
      {L"ntprint.inf_amd64_", 99},     {L"ntprint.inf_amd64_bbb", 30}, {L"prnms001.inf_amd64_eee", 50},
      {L"ntprint.inf_amd64", 99},
  };
  // Letter case does not matter; a folder without its hash is not one.
  EXPECT_EQ(NewestStoreFoldersFirst(entries, amd64),
            (std::vector<std::wstring>{L"ntprint.inf_amd64_bbb", L"NTPRINT.INF_AMD64_ccc", L"ntprint.inf_amd64_aaa"}));
  EXPECT_TRUE(NewestStoreFoldersFirst({}, amd64).empty());

  // What the system reports is taken only when it is a store folder of the target's.
  const std::wstring repository = L"C:\\Windows\\System32\\DriverStore\\FileRepository\\";
  // The INF's parent folder is returned only when it carries the target's prefix. An x86 folder,
  // the INF folder and a bare file name all give an empty string.
  EXPECT_EQ(StoreFolderOfInf(repository + L"ntprint.inf_amd64_f00d\\ntprint.inf", amd64),
            repository + L"ntprint.inf_amd64_f00d");
  EXPECT_EQ(StoreFolderOfInf(repository + L"ntprint.inf_x86_f00d\\ntprint.inf", amd64), L"");
  EXPECT_EQ(StoreFolderOfInf(L"C:\\Windows\\INF\\ntprint.inf", amd64), L"");
  EXPECT_EQ(StoreFolderOfInf(L"ntprint.inf", amd64), L"");
}

namespace {

// A plan as the staging builds it: STDNAMES.GPD twice, two of the model's own
// files, the universal-driver core; "P\" is the package, "D" the driver folder.
StagingPlan SamplePlan() {
  // Each copy is a source, a target and a flag. True marks a universal-driver copy the sourcing
  // may redirect; false marks a copy that keeps its package source whatever the system holds.
  StagingPlan plan;
  plan.Copies = {
      {L"P\\config\\STDNAMES.GPD", L"D\\3\\STDNAMES.GPD", true}, {L"P\\config\\m.GPD", L"D\\m.GPD", false},
      {L"P\\config\\STDNAMES.GPD", L"D\\STDNAMES.GPD", true},    {L"P\\config\\unidrv.hlp", L"D\\unidrv.hlp", true},
      {L"P\\amd64\\UNIRES.DLL", L"D\\UNIRES.DLL", false},       {L"P\\amd64\\UNIDRV.DLL", L"D\\UNIDRV.DLL", true},
  };
  return plan;
}

// A machine of files: every path not listed is missing.
class Machine {
 public:
  explicit Machine(std::map<std::wstring, FileKind> files) : files_(std::move(files)) {}
  FileKind Probe(const std::wstring& path) const {
    const auto it = files_.find(path);
    return it == files_.end() ? FileKind::Missing : it->second;
  }
  // Hands SourceUniversalFiles the probe and a folder lister that counts its calls, so tests can
  // tell whether the system folders were listed at all.
  UniversalSourcing Source(StagingPlan& plan) {
    return SourceUniversalFiles(
        plan, [this](const std::wstring& path) { return Probe(path); },
        [this] {
          ++folderLookups;
          // The search order is the spooler version folder, then the newer store subfolder, then
          // the older one.
          return std::vector<SystemFolder>{{UniversalOrigin::SpoolerFolder, L"S\\3"},
                                           {UniversalOrigin::DriverStore, L"R\\new\\Amd64"},
                                           {UniversalOrigin::DriverStore, L"R\\old\\Amd64"}};
        });
  }
  int folderLookups = 0;

 private:
  std::map<std::wstring, FileKind> files_;
};

std::vector<std::wstring> Sources(const StagingPlan& plan) {
  std::vector<std::wstring> from;
  for (const FileCopy& copy : plan.Copies) from.push_back(copy.From);
  return from;
}

}  // namespace

TEST(UniversalSources, RealPackageFilesAreStagedWithoutAskingTheSystem) {
  // Every flagged file is real in the package, so nothing is redirected and the system folders are
  // never listed, even though S\3 also has UNIDRV.DLL. STDNAMES.GPD appears twice in the plan but
  // is reported once, giving three sources.
  Machine machine({{L"P\\config\\STDNAMES.GPD", FileKind::Real},
                   {L"P\\config\\unidrv.hlp", FileKind::Real},
                   {L"P\\amd64\\UNIDRV.DLL", FileKind::Real},
                   {L"S\\3\\UNIDRV.DLL", FileKind::Real}});
  StagingPlan plan = SamplePlan();
  const UniversalSourcing sourcing = machine.Source(plan);

  EXPECT_EQ(sourcing.Missing, L"");
  EXPECT_EQ(machine.folderLookups, 0);
  EXPECT_EQ(Sources(plan), Sources(SamplePlan()));
  ASSERT_EQ(sourcing.Sources.size(), 3u);
  for (const UniversalFileSource& source : sourcing.Sources) EXPECT_EQ(source.Origin, UniversalOrigin::Package);
}

TEST(UniversalSources, MissingAndStandInFilesComeFromTheFirstSystemFolderThatHasThemReal) {
  // STDNAMES.GPD is marked StandIn in the package and is real in S\3, so both its copies switch
  // there even though R\new also has it. UNIDRV.DLL is StandIn in S\3 and absent from R\new, so
  // R\old supplies it.
  Machine machine({{L"P\\config\\STDNAMES.GPD", FileKind::StandIn},
                   {L"P\\config\\unidrv.hlp", FileKind::Real},
                   {L"S\\3\\STDNAMES.GPD", FileKind::Real},
                   // A stand-in left in the spooler folder is passed over too.
                   {L"S\\3\\UNIDRV.DLL", FileKind::StandIn},
                   {L"R\\new\\Amd64\\UNIDRV.DLL", FileKind::Missing},
                   {L"R\\old\\Amd64\\UNIDRV.DLL", FileKind::Real},
                   {L"R\\new\\Amd64\\STDNAMES.GPD", FileKind::Real}});
  StagingPlan plan = SamplePlan();
  const UniversalSourcing sourcing = machine.Source(plan);

  EXPECT_EQ(sourcing.Missing, L"");
  // The folders are listed once although two files needed them.
  EXPECT_EQ(machine.folderLookups, 1);
  // Our own files keep the package as their source, even when it lacks them.
  EXPECT_EQ(Sources(plan), (std::vector<std::wstring>{L"S\\3\\STDNAMES.GPD", L"P\\config\\m.GPD", L"S\\3\\STDNAMES.GPD",
                                                      L"P\\config\\unidrv.hlp", L"P\\amd64\\UNIRES.DLL",
                                                      L"R\\old\\Amd64\\UNIDRV.DLL"}));
  ASSERT_EQ(sourcing.Sources.size(), 3u);
  EXPECT_EQ(sourcing.Sources[0].Name, L"STDNAMES.GPD");
  EXPECT_EQ(sourcing.Sources[0].Origin, UniversalOrigin::SpoolerFolder);
  EXPECT_EQ(sourcing.Sources[1].Origin, UniversalOrigin::Package);
  EXPECT_EQ(sourcing.Sources[2].Name, L"UNIDRV.DLL");
  EXPECT_EQ(sourcing.Sources[2].From, L"R\\old\\Amd64\\UNIDRV.DLL");
  EXPECT_EQ(sourcing.Sources[2].Origin, UniversalOrigin::DriverStore);
}

TEST(UniversalSources, AFileFoundNowhereIsNamedAndTheSourcesStayAsPlanned) {
  // unidrv.hlp is StandIn in the package and in S\3 and absent from both store folders, so
  // sourcing reports it missing and leaves every source as planned.
  Machine machine({{L"P\\config\\STDNAMES.GPD", FileKind::Real},
                   {L"P\\config\\unidrv.hlp", FileKind::StandIn},
                   {L"S\\3\\unidrv.hlp", FileKind::StandIn},
                   {L"P\\amd64\\UNIDRV.DLL", FileKind::Real}});
  StagingPlan plan = SamplePlan();
  const UniversalSourcing sourcing = machine.Source(plan);

  EXPECT_EQ(sourcing.Missing, L"unidrv.hlp");
  EXPECT_EQ(Sources(plan), Sources(SamplePlan()));

  // A system path too long for its buffer counts as not there.
  StagingPlan deep;
  deep.Copies = {{L"P\\UNIRES.DLL", L"D\\UNIRES.DLL", true}};
  // The candidate path is 250 + 1 + 10 = 261 characters, over the 259 the probe checks for. Since
  // the probe would call it Real, the Missing result shows such a path is never probed.
  const std::wstring folder(250, L'f');
  EXPECT_EQ(SourceUniversalFiles(
                deep, [](const std::wstring& path) { return path.size() > 259 ? FileKind::Real : FileKind::Missing; },
                [&] { return std::vector<SystemFolder>{{UniversalOrigin::DriverStore, folder}}; })
                .Missing,
            L"UNIRES.DLL");
}

TEST(UniversalSources, AFileAlreadyWhereItIsStagedToIsNotCopiedOntoItself) {
  // Older systems: the spooler's version folder is the target of STDNAMES.GPD.
  StagingPlan plan = SamplePlan();
  // Only paths under d\3 are real. The first STDNAMES.GPD copy would read d\3\STDNAMES.GPD and
  // write D\3\STDNAMES.GPD, the same file when case is ignored, so that copy is dropped and five
  // copies remain. The other flagged copies now read from d\3.
  const UniversalSourcing sourcing = SourceUniversalFiles(
      plan, [](const std::wstring& path) { return path.rfind(L"d\\3\\", 0) == 0 ? FileKind::Real : FileKind::Missing; },
      [] { return std::vector<SystemFolder>{{UniversalOrigin::SpoolerFolder, L"d\\3"}}; });

  EXPECT_EQ(sourcing.Missing, L"");
  EXPECT_EQ(Sources(plan), (std::vector<std::wstring>{L"P\\config\\m.GPD", L"d\\3\\STDNAMES.GPD", L"d\\3\\unidrv.hlp",
                                                      L"P\\amd64\\UNIRES.DLL", L"d\\3\\UNIDRV.DLL"}));
}

TEST(UniversalSources, LogLinesNameTheFileAndWhereItCameFrom) {
  struct Case { UniversalOrigin origin; const wchar_t* line; };
  for (const Case& c : {Case{UniversalOrigin::Package,
                             L"Universal driver file \"UNIDRV.DLL\" from the package: X\\UNIDRV.DLL"},
                        Case{UniversalOrigin::SpoolerFolder,
                             L"Universal driver file \"UNIDRV.DLL\" from the spooler's driver folder: X\\UNIDRV.DLL"},
                        Case{UniversalOrigin::DriverStore,
                             L"Universal driver file \"UNIDRV.DLL\" from the driver store: X\\UNIDRV.DLL"}}) {
    // The source line names the file, its origin in words and the full source path.
    EXPECT_EQ(UniversalSourceMessage({L"UNIDRV.DLL", L"X\\UNIDRV.DLL", c.origin}), c.line);
  }
  EXPECT_EQ(UniversalMissingMessage(L"unidrv.hlp"),
            L"Universal driver file \"unidrv.hlp\" found nowhere: not in the package (or only as a stand-in), the "
            L"spooler's driver folder or the driver store");
}
