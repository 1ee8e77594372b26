#pragma once
// The installer's process-wide state: the context built before the application
// starts and the interface language. What the user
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

// Spooler ports, catalogue and processor architecture, in that order.
void BuildInstallerContext(InstallerContext& context);
