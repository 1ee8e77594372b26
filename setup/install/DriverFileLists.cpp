/*
 * Builds the file names and paths of a driver registration from a model's DataFile and DriverFile
 * lists, rejecting any result that FitsPathBuffer refuses.
 */
#include "install/DriverFileLists.h"

#include "install/InstallNames.h"
#include "install/StagingPlan.h"

namespace {

bool NamesGpdFile(const std::wstring& name) {
  // Only all lower-case or all upper-case "gpd" counts: "a.Gpd" becomes a dependent file.
  return name.find(L"gpd") != std::wstring::npos || name.find(L"GPD") != std::wstring::npos;
}

}  // namespace

std::optional<std::wstring> BuildDataFileList(const std::wstring& dataFile, const std::wstring& dataFileCache) {
  // Example: "x.gpd" and "x.cac" give "x.gpd,x.cac"; an empty cache leaves "x.gpd" alone.
  std::wstring list = dataFileCache.empty() ? dataFile : dataFile + L"," + dataFileCache;
  if (!FitsPathBuffer(list)) return std::nullopt;
  return list;
}

DriverFileChoice ChooseDriverFiles(const std::wstring& dataFile, const std::wstring& driverFile) {
  DriverFileChoice choice;
  choice.DependentFiles.append(L"UNIRES.DLL").push_back(L'\0');
  for (const std::wstring& name : ListedFileNames(dataFile)) {
    if (NamesGpdFile(name)) {
      choice.GpdFile = name;
    } else {
      choice.DependentFiles.append(name).push_back(L'\0');
    }
  }
  for (const std::wstring& name : ListedFileNames(driverFile)) {
    choice.DependentFiles.append(name).push_back(L'\0');
  }
  return choice;
}

std::optional<DriverPaths> BuildDriverPaths(const std::wstring& driverDirectory, const std::wstring& gpdFile) {
  // Example: driver directory D gives D\3\UNIDRV.DLL; the first path that does not fit makes the
  // whole result empty of value.
  const std::wstring version = driverDirectory + L"\\3\\";
  DriverPaths paths{version + L"UNIDRV.DLL", version + gpdFile, version + L"UNIDRVUI.DLL", version + L"UNIDRV.HLP"};
  for (const std::wstring* path : {&paths.DriverPath, &paths.DataFile, &paths.ConfigFile, &paths.HelpFile}) {
    if (!FitsPathBuffer(*path)) return std::nullopt;
  }
  return paths;
}
