#pragma once
// Which files the installation copies, from where to where, decided before
// anything is copied. File names come from drivers.ini, which anyone can edit,
// so a name that would leave its folder is refused rather than joined.
#include <string>
#include <vector>

struct FileCopy {
  std::wstring From;
  std::wstring To;
  bool Universal = false;  // a universal-driver file rather than one of the model's own
};

enum class StagingFault {
  None,
  UnsafeName,   // a listed name is not a bare file name
  PathTooLong,  // a joined path does not fit its 260-character buffer
};

struct StagingPlan {
  std::vector<FileCopy> Copies;  // in copying order; empty on a fault
  StagingFault Fault = StagingFault::None;
};

// The names of a comma-separated list in order, empty names skipped.
std::vector<std::wstring> ListedFileNames(const std::wstring& list);

// A bare file name: no '\', '/' or ':', and neither "." nor "..". The empty
// name passes: joined to a folder it names the folder itself.
bool IsBareFileName(const std::wstring& name);

// STDNAMES.GPD into the version folder "3", then the data files, STDNAMES.GPD
// and unidrv.hlp from config\, then the driver files and the universal-driver
// core binaries from the architecture folder, all into the driver directory.
// The universal-driver copies are marked, so that their source can change.
StagingPlan PlanDriverCopies(const std::wstring& source, const std::wstring& driverDirectory,
                             const std::wstring& archFolder, const std::wstring& dataFiles,
                             const std::wstring& driverFiles);

// Every name of the monitor list, empty ones included, from the architecture
// folder into the system directory.
StagingPlan PlanMonitorCopies(const std::wstring& source, const std::wstring& systemDirectory,
                              const std::wstring& archFolder, const std::wstring& monitorFiles);
