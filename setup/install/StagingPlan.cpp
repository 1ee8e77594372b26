/*
 * Turns the comma lists and the fixed universal-driver names into ordered source-to-target copies.
 * PlanBuilder checks each name and both joined paths as they are added; the first bad one empties
 * the plan and blocks later additions, so a plan is either complete or empty with its fault.
 */
#include "install/StagingPlan.h"

#include "catalog/SplitString.h"
#include "install/InstallNames.h"

namespace {

class PlanBuilder {
 public:
  // Adds fromFolder\name -> toFolder\name unless an earlier entry failed.
  void Add(const std::wstring& fromFolder, const std::wstring& toFolder, const std::wstring& name,
           bool universal = false) {
    // Later adds are ignored after a fault, so the fault reported is the first one met.
    if (plan_.Fault != StagingFault::None) return;
    if (!IsBareFileName(name)) return Fail(StagingFault::UnsafeName);
    FileCopy copy{fromFolder + L"\\" + name, toFolder + L"\\" + name, universal};
    // A 250-character folder and a 9-character name join to 260 characters, one more than fits,
    // and fail.
    if (!FitsPathBuffer(copy.From) || !FitsPathBuffer(copy.To)) return Fail(StagingFault::PathTooLong);
    plan_.Copies.push_back(std::move(copy));
  }

  StagingPlan Take() { return std::move(plan_); }

 private:
  void Fail(StagingFault fault) {
    plan_.Fault = fault;
    plan_.Copies.clear();
  }

  StagingPlan plan_;
};

}  // namespace

std::vector<std::wstring> ListedFileNames(const std::wstring& list) {
  std::vector<std::wstring> names;
  for (std::wstring& piece : SplitString(list, L',')) {
    // Empty pieces, as between two commas, are dropped.
    if (!piece.empty()) names.push_back(std::move(piece));
  }
  return names;
}

bool IsBareFileName(const std::wstring& name) {
  // Refusing ':' also keeps out drive-letter paths and NTFS stream names.
  return name.find_first_of(L"\\/:") == std::wstring::npos && name != L"." && name != L"..";
}

StagingPlan PlanDriverCopies(const std::wstring& source, const std::wstring& driverDirectory,
                             const std::wstring& archFolder, const std::wstring& dataFiles,
                             const std::wstring& driverFiles) {
  const std::wstring config = source + L"\\config";
  const std::wstring binaries = source + L"\\" + archFolder;
  PlanBuilder plan;
  // STDNAMES.GPD goes into the version folder first, ahead of the model's own files, and again
  // into the driver directory below.
  plan.Add(config, driverDirectory + L"\\3", L"STDNAMES.GPD", true);
  for (const std::wstring& name : ListedFileNames(dataFiles)) plan.Add(config, driverDirectory, name);
  plan.Add(config, driverDirectory, L"STDNAMES.GPD", true);
  plan.Add(config, driverDirectory, L"unidrv.hlp", true);
  for (const std::wstring& name : ListedFileNames(driverFiles)) plan.Add(binaries, driverDirectory, name);
  for (const wchar_t* name : {L"UNIDRV.DLL", L"UNIDRVUI.DLL", L"UNIRES.DLL"}) {
    plan.Add(binaries, driverDirectory, name, true);
  }
  return plan.Take();
}

StagingPlan PlanMonitorCopies(const std::wstring& source, const std::wstring& systemDirectory,
                              const std::wstring& archFolder, const std::wstring& monitorFiles) {
  PlanBuilder plan;
  for (const std::wstring& name : SplitString(monitorFiles, L',')) {
    plan.Add(source + L"\\" + archFolder, systemDirectory, name);
  }
  return plan.Take();
}
