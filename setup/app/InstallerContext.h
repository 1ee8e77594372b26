#pragma once
// The installer's process-wide state: the context built before the application
// starts, the interface language and the command line's values. What the user
// chooses lives in a Selection that the wizard owns (app/Selection.h).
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

extern int ChineseUi;
extern HMODULE LanguageModule;
extern WORD StringLanguage;
extern wchar_t TypeOption[64];
extern wchar_t ModelOption[256];
extern wchar_t NameOption[256];
extern wchar_t PortOption[64];

// Spooler ports, catalogue and processor architecture, in that order.
void BuildInstallerContext(InstallerContext& context);
