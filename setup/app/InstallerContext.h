#pragma once
// The installer's process-wide state: the context built before the application
// starts, and the selection that the pages, the command line and the install
// worker share (without locks: the wizard disables navigation while the worker
// runs, and the unattended path only waits).
#include <windows.h>

#include <string>

#include "catalog/PrinterCatalog.h"
#include "install/SystemPort.h"

struct InstallerContext {
  PrintObjectArray PrinterCatalog;
  SystemPortList SystemPorts;
  bool EnhancedMode = false;
  int Architecture = 0;
};

extern constinit InstallerContext TheContext;

extern const ModelEntry* CurrentModel;
extern constinit std::wstring CurrentPort;
extern int ChineseUi;
extern HMODULE LanguageModule;
extern WORD StringLanguage;
extern wchar_t TypeOption[64];
extern wchar_t ModelOption[256];
extern wchar_t NameOption[256];
extern wchar_t PortOption[64];

// Spooler ports, catalogue and processor architecture, in that order.
void BuildInstallerContext(InstallerContext& context);
