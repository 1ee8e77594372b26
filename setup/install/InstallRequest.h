#pragma once
// Everything one installation works from. The wizard builds it on its window's
// thread when Install is pressed, the unattended path from the command line;
// the worker reads nothing else, so later changes on screen cannot reach it.
#include <string>

#include "catalog/PrinterCatalog.h"

struct InstallRequest {
  // The catalogue entry; none (or an enhanced entry) is refused at step 3.
  const ModelEntry* Model = nullptr;
  std::wstring Port;
  std::wstring PrinterName;
  bool InstallMonitor = false;
  bool SetAsDefault = true;
  int Architecture = 0;
};
