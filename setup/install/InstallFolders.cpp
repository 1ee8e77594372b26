#include "install/InstallFolders.h"

#include <windows.h>
#include <winspool.h>

#include "install/InstallNames.h"

namespace {

// Result of a GetXxxDirectoryW call into a kPathChars buffer: 0 is a failure,
// a length of the buffer or more is the size it would have needed.
bool TakeFolder(UINT length, const wchar_t* buffer, std::wstring& folder) {
  if (length == 0) return false;
  if (length >= kPathChars) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  folder.assign(buffer, length);
  return true;
}

}  // namespace

bool SystemDirectory(std::wstring& folder) {
  wchar_t buffer[kPathChars] = {};
  return TakeFolder(GetSystemDirectoryW(buffer, kPathChars), buffer, folder);
}

bool PrinterDriverDirectory(const std::wstring& environment, std::wstring& folder) {
  wchar_t buffer[kPathChars] = {};
  DWORD needed = 0;
  if (!GetPrinterDriverDirectoryW(nullptr, const_cast<wchar_t*>(environment.c_str()), 1, reinterpret_cast<LPBYTE>(buffer), sizeof buffer, &needed)) {
    if (GetLastError() == ERROR_INSUFFICIENT_BUFFER) SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  folder = buffer;
  return true;
}

bool EnsureVersionDirectory(const std::wstring& driverDirectory) {
  const std::wstring version = driverDirectory + L"\\3";
  if (!FitsPathBuffer(version)) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  return CreateDirectoryW(version.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}
