#include "app/UnattendedInstall.h"

#include <memory>

#include "app/InstallerContext.h"
#include "app/UnattendedChoice.h"
#include "detect/DetectUsbPrinters.h"
#include "install/InstallWorker.h"

bool FindModelForOptions() {
  const ModelEntry* model = ModelForOptions(TheContext.PrinterCatalog, TypeOption, ModelOption);
  if (model) CurrentModel = model;
  return model != nullptr;
}

int ResolveUnattendedPort() {
  if (PortOption[0] != L'\0') {
    CurrentPort = PortOption;
    return 1;
  }
  const Detection detection = RunUsbDetection();
  if (detection.Result == 1) CurrentPort = detection.Printers.front().Port;
  return detection.Result;
}

int RunUnattendedInstall(bool valueTooLong) {
  if (valueTooLong || !FindModelForOptions()) return kExitNotInstalled;
  if (ResolveUnattendedPort() == kNoUsbPrinter) CurrentPort = kFallbackPort;
  // The main dialog as the worker sees it, without any window.
  const auto host = std::make_unique<InstallHost>();
  if (!StartInstallWorker(*host)) return kExitInstallFailed;
  WaitForSingleObject(host->WorkerThread, INFINITE);
  return host->ResultFlag ? kExitInstalled : kExitInstallFailed;
}
