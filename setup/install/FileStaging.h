#pragma once
// Copies a model's files from the installer's source folder to where the
// spooler looks for them. Both return false with the thread's last error set;
// names that are not bare file names fail with ERROR_INVALID_NAME and paths
// beyond 259 characters with ERROR_FILENAME_EXCED_RANGE, before any copy.
#include <string>

#include "install/InstallNames.h"
#include "install/UniversalSources.h"

// Data files (the comma list the worker joined), STDNAMES.GPD and unidrv.hlp
// from source\config\, driver files and the universal-driver core from the
// target's architecture folder, into the target's driver directory
// (STDNAMES.GPD also into its version folder 3, created when missing). A
// target that denies access is skipped and left as it is.
// A universal-driver file that the package lacks, or carries only as a
// stand-in, comes from the system; one found nowhere fails with
// ERROR_FILE_NOT_FOUND before anything is copied. sourcing, when given, tells
// where each came from and which one was missing.
bool StageDriverFiles(const std::wstring& dataFiles, const std::wstring& driverFiles, const std::wstring& source,
                      const InstallTarget& target, UniversalSourcing* sourcing = nullptr);

// Monitor binaries from the target's architecture folder of source into the system directory.
// True for an empty list, and at once when a target is locked (access denied
// or sharing violation), leaving the later names uncopied.
bool StageMonitorFiles(const std::wstring& monitorFiles, const std::wstring& source, const InstallTarget& target);
