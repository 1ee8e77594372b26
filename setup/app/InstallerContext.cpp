#include "app/InstallerContext.h"

#include "app/Architecture.h"
#include "catalog/LoadPrinterCatalog.h"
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
  context.EnhancedMode = LoadPrinterCatalog(context.PrinterCatalog);
  SYSTEM_INFO info = {};
  GetNativeSystemInfo(&info);
  context.Architecture = ArchitectureCode(info.wProcessorArchitecture);
}
