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

bool FitsPathBuffer(const std::wstring& text) { return text.size() < kPathChars; }
