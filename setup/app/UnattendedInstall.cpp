#include "app/UnattendedInstall.h"

#include "app/InstallerContext.h"
#include "app/UnattendedChoice.h"
#include "detect/DetectUsbPrinters.h"
#include "install/InstallWorker.h"

bool FindModelForOptions(const CommandLineOptions& options, Selection& selection) {
  const ModelEntry* model = ModelForOptions(TheContext.PrinterCatalog, options.Type, options.Model);
  if (model) selection.Model = model;
  return model != nullptr;
}

int ResolveUnattendedPort(const CommandLineOptions& options, Selection& selection) {
  if (!options.Port.empty()) {
    selection.Port = options.Port;
    return 1;
  }
  const Detection detection = RunUsbDetection();
  if (detection.Result == 1) selection.Port = detection.Printers.front().Port;
  return detection.Result;
}

int RunUnattendedInstall(const CommandLineOptions& options) {
  Selection selection;
  if (options.ValueTooLong || !FindModelForOptions(options, selection)) return kExitNotInstalled;
  if (ResolveUnattendedPort(options, selection) == kNoUsbPrinter) selection.Port = kFallbackPort;
  InstallRequest request;
  request.Model = selection.Model;
  request.Port = selection.Port;
  request.PrinterName = options.Name;
  request.Architecture = TheContext.Architecture;
  // A host without windows: the result is read once the thread has ended.
  InstallHost host;
  if (!StartInstallWorker(request, host)) return kExitInstallFailed;
  WaitForSingleObject(host.WorkerThread.get(), INFINITE);
  return host.ResultFlag ? kExitInstalled : kExitInstallFailed;
}
