#pragma once
// The folders the installation copies from and to, each read into a
// 260-character buffer. A folder that does not fit fails with
// ERROR_FILENAME_EXCED_RANGE instead of being cut; other failures leave the
// system's error code.
#include <string>

// InstallSource: the installer's current directory, which holds drivers.ini,
// config\ and the architecture folders.
bool InstallSource(std::wstring& folder);
// The spooler's printer-driver directory of the local machine.
bool PrinterDriverDirectory(std::wstring& folder);
bool SystemDirectory(std::wstring& folder);
