#pragma once
// The installer's process-wide state: the context built before the application
// starts and the interface language. What the user
// chooses lives in a Selection that the wizard owns (app/Selection.h).
#include <windows.h>

#include <string>

#include "catalog/PrinterCatalog.h"
#include "install/InstallNames.h"
#include "install/SystemPort.h"

struct InstallerContext {
  PrintObjectArray PrinterCatalog;
  SystemPortList SystemPorts;
  bool EnhancedMode = false;
  // The processor architecture of Windows (not of this process).
  int Architecture = 0;
  // Where the catalogue was read and the driver files are taken from.
  std::wstring SourceFolder;
  // The spooler's side of an installation on this Windows.
  InstallTarget Target;
};

extern constinit InstallerContext TheContext;

extern int ChineseUi;
extern HMODULE LanguageModule;
extern WORD StringLanguage;

// Spooler ports, catalogue and processor architectures, in that order.
void BuildInstallerContext(InstallerContext& context);

// The log line that tells which catalogue was read and what is installed.
std::wstring ContextMessage(const InstallerContext& context);
