#include "app/UnattendedInstall.h"

#include "app/InstallerContext.h"
#include "app/UnattendedChoice.h"
#include "detect/DetectUsbPrinters.h"
#include "install/InstallWorker.h"

bool FindModelForOptions(Selection& selection) {
  const ModelEntry* model = ModelForOptions(TheContext.PrinterCatalog, TypeOption, ModelOption);
  if (model) selection.Model = model;
  return model != nullptr;
}

int ResolveUnattendedPort(Selection& selection) {
  if (PortOption[0] != L'\0') {
    selection.Port = PortOption;
    return 1;
  }
  const Detection detection = RunUsbDetection();
  if (detection.Result == 1) selection.Port = detection.Printers.front().Port;
  return detection.Result;
}

int RunUnattendedInstall(bool valueTooLong) {
  Selection selection;
  if (valueTooLong || !FindModelForOptions(selection)) return kExitNotInstalled;
  if (ResolveUnattendedPort(selection) == kNoUsbPrinter) selection.Port = kFallbackPort;
  InstallRequest request;
  request.Model = selection.Model;
  request.Port = selection.Port;
  request.PrinterName = NameOption;
  request.Architecture = TheContext.Architecture;
  // A host without windows: the result is read once the thread has ended.
  InstallHost host;
  if (!StartInstallWorker(request, host)) return kExitInstallFailed;
  WaitForSingleObject(host.WorkerThread.get(), INFINITE);
  return host.ResultFlag ? kExitInstalled : kExitInstallFailed;
}
