#pragma once
// The file lists of a driver registration, built from a model's DataFile and
// DriverFile values.
#include <optional>
#include <string>

// DataFile, then a comma and DataFileCache when that is not empty; no value
// when the joined list does not fit its 260-character buffer.
std::optional<std::wstring> BuildDataFileList(const std::wstring& dataFile, const std::wstring& dataFileCache);

struct DriverFileChoice {
  // The last DataFile name containing "gpd" or "GPD" (case-sensitive), or empty.
  std::wstring GpdFile;
  // "UNIRES.DLL", the other DataFile names, then the DriverFile names, each
  // followed by a NUL; c_str() adds the NUL that ends the multi-string.
  std::wstring DependentFiles;
};

// Names are taken at commas, empty names skipped. Earlier GPD names are dropped.
DriverFileChoice ChooseDriverFiles(const std::wstring& dataFile, const std::wstring& driverFile);

struct DriverPaths {
  std::wstring DriverPath;  // {version folder}\UNIDRV.DLL
  std::wstring DataFile;    // {version folder}\{GPD name}
  std::wstring ConfigFile;  // {version folder}\UNIDRVUI.DLL
  std::wstring HelpFile;    // {version folder}\UNIDRV.HLP
};

// Paths in the version folder "3" of the driver directory; no value when one
// does not fit its 260-character buffer.
std::optional<DriverPaths> BuildDriverPaths(const std::wstring& driverDirectory, const std::wstring& gpdFile);
