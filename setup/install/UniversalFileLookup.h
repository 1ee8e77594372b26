#pragma once
// The machine's side of finding the universal-driver files: a file's first
// bytes, the spooler's version folder and the driver store.
#include "install/StagingPlan.h"
#include "install/UniversalSources.h"

// Points the plan's universal copies at the files to stage, the package's own
// when real, else the system's for the target: the spooler's environment and
// the package's architecture folder name it. False with ERROR_FILE_NOT_FOUND
// when a file is found nowhere; sourcing names it.
bool SourceUniversalDriverFiles(StagingPlan& plan, const std::wstring& environment, const std::wstring& archFolder,
                                UniversalSourcing& sourcing);
