/*
 * Maps architecture codes to folder and spooler-environment names; the install target follows the
 * system's code, and unknown codes fall back to x86.
 */
#include "install/InstallNames.h"

std::wstring ArchFolder(int architecture) {
  switch (architecture) {
    case 1: return L"amd64";
    case 2: return L"ia64";
    default: return L"x86";
  }
}

std::wstring SpoolerEnvironment(int architecture) {
  switch (architecture) {
    case 1: return L"Windows x64";
    case 2: return L"Windows ia64";
    default: return L"Windows NT x86";
  }
}

InstallTarget InstallTargetFor(int processArchitecture, int systemArchitecture) {
  const bool wideSystem = systemArchitecture == 1 || systemArchitecture == 2;
  const bool wideProcess = processArchitecture == 1 || processArchitecture == 2;
  // Process 0 on system 1 gives "Windows x64", "amd64" and lifted redirection; process 1 on system
  // 1 lifts nothing.
  return {SpoolerEnvironment(systemArchitecture), ArchFolder(systemArchitecture), wideSystem && !wideProcess};
}

bool FitsPathBuffer(const std::wstring& text) { return text.size() < kPathChars; }
