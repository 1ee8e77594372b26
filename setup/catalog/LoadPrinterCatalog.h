#pragma once
#include <string>

#include "catalog/PrinterCatalog.h"

// Reads whole values of any length with GetPrivateProfileStringW.
class IniFileReader : public ProfileReader {
 public:
  explicit IniFileReader(std::wstring path) : path_(std::move(path)) {}
  std::wstring Read(const std::wstring& section, const std::wstring& key,
                    const std::wstring& def) const override;
  ProfileSection ReadSection(const std::wstring& section) const override;

 private:
  std::wstring path_;
};

// Path of drivers.ini in the current directory, or empty when the directory
// cannot be read or the path does not fit in 260 characters.
std::wstring CatalogPath();

// Fills groups from drivers.ini in the current directory; returns whether the
// file asks for enhanced entries. A missing file leaves groups empty.
bool LoadPrinterCatalog(PrintObjectArray& groups);
