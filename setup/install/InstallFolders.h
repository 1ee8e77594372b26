#pragma once
// The folders the installation copies to, each read into a 260-character
// buffer (the source folder comes with the request). A folder that does not fit fails with
// ERROR_FILENAME_EXCED_RANGE instead of being cut; other failures leave the
// system's error code.
#include <string>

// The spooler's printer-driver directory of the local machine for the
// environment the driver is installed under.
bool PrinterDriverDirectory(const std::wstring& environment, std::wstring& folder);
// Creates its version folder "3" when missing; true when it exists.
bool EnsureVersionDirectory(const std::wstring& driverDirectory);
bool SystemDirectory(std::wstring& folder);
