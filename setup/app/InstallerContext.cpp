#include "app/InstallerContext.h"

#include "app/Architecture.h"
#include "catalog/LoadPrinterCatalog.h"
#include "install/RefreshSystemPorts.h"

// Constant-initialized, so they exist before any start-up code runs.
constinit InstallerContext TheContext;
int ChineseUi = 0;
HMODULE LanguageModule = nullptr;
WORD StringLanguage = 0;
wchar_t TypeOption[64] = {};
wchar_t ModelOption[256] = {};
wchar_t NameOption[256] = {};
wchar_t PortOption[64] = {};

void BuildInstallerContext(InstallerContext& context) {
  context.SystemPorts.Clear();
  context.EnhancedMode = false;
  RefreshSystemPorts(context.SystemPorts);
  context.EnhancedMode = LoadPrinterCatalog(context.PrinterCatalog);
  SYSTEM_INFO info = {};
  GetNativeSystemInfo(&info);
  context.Architecture = ArchitectureCode(info.wProcessorArchitecture);
}
