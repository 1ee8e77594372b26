/*
 * Builds the printer catalogue from drivers.ini in the running executable's folder; the catalogue
 * stays empty if that path cannot be found.
 */
#include "ToolCatalog.h"

#include <windows.h>

#include <string>

#include "catalog/LoadPrinterCatalog.h"

namespace {

std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return L"";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    // A result that fills the buffer may be cut short, so retry with double the space.
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/"));
}

}  // namespace

PrintObjectArray LoadToolCatalog() {
  PrintObjectArray catalog;
  const std::wstring folder = ProgramFolder();
  if (!folder.empty()) BuildPrinterCatalog(IniFileReader(folder + L"\\drivers.ini"), catalog);
  return catalog;
}
