#pragma once
// Everything one installation works from. The wizard builds it on its window's
// thread when Install is pressed, the unattended path from the command line;
// the worker reads nothing else, so later changes on screen cannot reach it.
#include <string>

#include "catalog/PrinterCatalog.h"
#include "install/InstallNames.h"

struct InstallRequest {
  // The catalogue entry; none (or an enhanced entry) is refused at step 3.
  const ModelEntry* Model = nullptr;
  // None is refused at step 5, before anything is installed.
  std::wstring Port;
  std::wstring PrinterName;
  bool InstallMonitor = false;
  bool SetAsDefault = true;
  // The folder holding config\ and the architecture folders, the one the
  // catalogue was read from.
  std::wstring Source;
  InstallTarget Target = InstallTargetFor(0, 0);
};
