// Every model of the sample package has a GPD that the universal printer
// driver can read, checked by rules of our own; the rules are shown to fire.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "GpdCheck.h"
#include "MemoryIni.h"
#include "install/DriverFileLists.h"
#include "install/StagingPlan.h"

namespace {

// CheckGpd compares these names with referenced files ignoring case.
const std::vector<std::string> kStaged = {"m.GPD", "STDNAMES.GPD", "unidrv.hlp", "UNIRES.DLL", "Tirnaui.dll"};

// A GPD that passes every rule; braces in quotes, in a *% comment, after %d and in one-line blocks
// exercise the depth tracking.
const std::string kSound = R"(*% A model description
*GPDSpecVersion: "1.0"
*GPDFileName: "m.gpd"
*Include: "STDNAMES.GPD"
*ModelName: "Model M"
*MasterUnits: PAIR(203, 203)
*ResourceDLL: "UNIRES.DLL"
*PrinterType: SERIAL
*Feature: PaperSize
{
    *DefaultOption: ROLL *% the only roll
    *Option: ROLL
    {
        *Name: "Roll {80 mm}"
        *Command: CmdSelect { *Cmd : "<1B>a" %d{31} }
    }
    *Option: CUSTOMSIZE { *Name: "Custom" }
}
*Command: CmdCR { *Cmd : "<0D>" }
)";

// Only the first occurrence is replaced, and an absent one leaves the sample unchanged.
std::string Replaced(const std::string& from, const std::string& to) {
  std::string text = kSound;
  const auto at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Read as raw bytes; a missing file gives an empty string.
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Each wide character is cut to a char, so only ASCII names come through intact.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// drivers.ini as Setup reads it: UTF-16 with a byte-order mark.
MemoryIni ReadCatalogueFile(const std::string& path) {
  const std::string bytes = ReadFile(path);
  std::wstring text;
  // Skips the two-byte mark and joins each following pair as a little-endian code unit; an odd
  // last byte is dropped.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                        static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  MemoryIni ini;
  std::wistringstream lines(text);
  std::wstring line, section;
  while (std::getline(lines, line)) {
    // Strips the CR of CRLF line ends before blank and ; lines are skipped.
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (line.empty() || line[0] == L';') continue;
    if (line[0] == L'[') {
      section = line.substr(1, line.find(L']') - 1);
    } else if (const auto equals = line.find(L'='); equals != std::wstring::npos) {
      ini.Set(section, line.substr(0, equals), line.substr(equals + 1));
    }
  }
  return ini;
}

// The names a model's staging puts into the driver folder.
std::vector<std::string> StagedFiles(const PrinterModel& model) {
  const std::optional<std::wstring> dataFiles = BuildDataFileList(model.DataFile, model.DataFileCache);
  std::vector<std::string> names;
  // With no data file list nothing counts as staged, so every staged-file rule fails for that
  // model.
  if (!dataFiles) return names;
  for (const FileCopy& copy : PlanDriverCopies(L"P", L"D", L"amd64", *dataFiles, model.DriverFile).Copies) {
    if (copy.To.rfind(L"D\\3\\", 0) != 0) names.push_back(Narrow(copy.To.substr(2)));
  }
  return names;
}

}  // namespace

TEST(GpdCheck, EachRuleFindsItsFault) {
  // Passes although the file names m.gpd, since the name check ignores case.
  EXPECT_EQ(CheckGpd(kSound, "M.GPD", kStaged), std::vector<std::string>{});

  struct Case { std::string text, finding; };
  const Case cases[] = {
      {Replaced("*GPDSpecVersion: \"1.0\"\n", ""), "*GPDSpecVersion is missing"},
      {Replaced("\"1.0\"", "\"0.9\""), "*GPDSpecVersion is not \"1.0\""},
      {Replaced("*GPDFileName: \"m.gpd\"\n", ""), "*GPDFileName is missing"},
      {Replaced("\"m.gpd\"", "\"other.gpd\""), "*GPDFileName does not name M.GPD"},
      {Replaced("*ModelName: \"Model M\"", "*ModelName: \"\""), "*ModelName is not a quoted name"},
      {Replaced("PAIR(203, 203)", "PAIR(203)"), "*MasterUnits is not a PAIR of positive numbers"},
      {Replaced("PAIR(203, 203)", "PAIR(0, 203)"), "*MasterUnits is not a PAIR of positive numbers"},
      {Replaced("\"UNIRES.DLL\"", "\"TSDMRES.DLL\""), "*ResourceDLL names no file the model stages"},
      {Replaced("*PrinterType: SERIAL\n", ""), "*PrinterType is missing"},
      {Replaced("SERIAL", "THERMAL"), "*PrinterType is not PAGE, SERIAL or TTY"},
      {Replaced("\"STDNAMES.GPD\"", "\"COMMON.GPD\""), "*Include \"COMMON.GPD\" is not staged"},
      {Replaced("*DefaultOption: ROLL", "*DefaultOption: A4"), "feature PaperSize: default option A4 is not defined"},
      {Replaced("*DefaultOption: ROLL *% the only roll\n", ""), "feature PaperSize has no *DefaultOption"},
      {Replaced("%d{31} }", "%d{31}"), "unbalanced braces: 1 left open"},
      {kSound + "}\n", "unbalanced braces: a '}' closes nothing"},
  };
  for (const Case& c : cases) {
    // Each change must give exactly its one finding and no other.
    EXPECT_EQ(CheckGpd(c.text, "M.GPD", kStaged), std::vector<std::string>{c.finding}) << c.finding;
  }
  // A default named only by an option nested deeper, or in another feature, is not defined.
  EXPECT_EQ(CheckGpd(Replaced("*DefaultOption: ROLL", "*DefaultOption: CmdSelect"), "M.GPD", kStaged),
            std::vector<std::string>{"feature PaperSize: default option CmdSelect is not defined"});
}

TEST(GpdCheck, EveryModelOfThePackageHasASoundGpd) {
  const std::string package = TESSALY_PACKAGE_DIR;
  PrintObjectArray groups;
  ASSERT_FALSE(BuildPrinterCatalog(ReadCatalogueFile(package + "/drivers.ini"), groups));
  int models = 0;
  for (const auto& group : groups) {
    // models counts every entry of every group, checked against eight at the end.
    for (const ModelEntry* entry = group->Models; entry; entry = entry->Next, ++models) {
      const PrinterModel* model = AsPrinterModel(entry);
      ASSERT_NE(model, nullptr);
      // The same name is both the file read from config and the name *GPDFileName must match.
      const std::string gpd = Narrow(ChooseDriverFiles(model->DataFile, model->DriverFile).GpdFile);
      SCOPED_TRACE(Narrow(model->Name) + ": " + gpd);
      ASSERT_FALSE(gpd.empty());
      const std::string text = ReadFile(package + "/config/" + gpd);
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(CheckGpd(text, gpd, StagedFiles(*model)), std::vector<std::string>{});
    }
  }
  EXPECT_EQ(models, 8);
}
