#pragma once
#include <string>

#include "catalog/PrinterCatalog.h"

// Reads values with GetPrivateProfileStringW into 260-character buffers.
class IniFileReader : public ProfileReader {
 public:
  explicit IniFileReader(std::wstring path) : path_(std::move(path)) {}
  std::wstring Read(const std::wstring& section, const std::wstring& key,
                    const std::wstring& def) const override;

 private:
  std::wstring path_;
};

// The folder that holds the catalogue and the driver package: the current
// directory when it holds drivers.ini, else the folder of the program when
// that one does, else the current directory (empty when it cannot be read).
std::wstring InstallSourceFolder();

// Path of drivers.ini in InstallSourceFolder(), or empty when the folder
// cannot be read or the path does not fit in 260 characters.
std::wstring CatalogPath();

// Fills groups from the drivers.ini of sourceFolder; returns whether the file
// asks for enhanced entries. A missing file leaves groups empty.
bool LoadPrinterCatalog(const std::wstring& sourceFolder, PrintObjectArray& groups);
