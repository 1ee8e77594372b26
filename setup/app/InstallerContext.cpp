/*
 * Holds the installer's global context and fills it from the system: known ports, source folder,
 * printer catalogue, and the native and process architectures that choose the install target.
 * ContextMessage summarises the result as text.
 */
#include "app/InstallerContext.h"

#include "app/Architecture.h"
#include "catalog/LoadPrinterCatalog.h"
#include "catalog/SourceFolder.h"
#include "install/RefreshSystemPorts.h"

// Constant-initialized, so they exist before any start-up code runs.
constinit InstallerContext TheContext;
int ChineseUi = 0;
HMODULE LanguageModule = nullptr;
WORD StringLanguage = 0;

void BuildInstallerContext(InstallerContext& context) {
  context.SystemPorts.Clear();
  context.EnhancedMode = false;
  RefreshSystemPorts(context.SystemPorts);
  context.SourceFolder = InstallSourceFolder();
  context.EnhancedMode = LoadPrinterCatalog(context.SourceFolder, context.PrinterCatalog);
  SYSTEM_INFO system = {}, process = {};
  GetNativeSystemInfo(&system);
  GetSystemInfo(&process);
  context.Architecture = ArchitectureCode(system.wProcessorArchitecture);
  // Under WOW64 a 32-bit process reports x86 here while the native value is x64, so the two codes
  // can differ.
  context.Target = InstallTargetFor(ArchitectureCode(process.wProcessorArchitecture), context.Architecture);
}

std::wstring ContextMessage(const InstallerContext& context) {
  const std::wstring catalog = CatalogPathIn(context.SourceFolder);
  // The catalogue counts as found only when a path was formed and the file exists.
  const bool found = !catalog.empty() && GetFileAttributesW(catalog.c_str()) != INVALID_FILE_ATTRIBUTES;
  return L"Catalogue: " + (found ? catalog : L"none found (looked in the current folder and beside Setup.exe)") +
         L", " + std::to_wstring(context.PrinterCatalog.size()) + L" groups; driver environment \"" +
         context.Target.Environment + L"\", files from " + context.Target.ArchFolder;
}
