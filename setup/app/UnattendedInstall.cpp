/*
 * Runs the unattended installation: the options are checked, the model is found, the port is
 * resolved, and a worker thread installs while this thread waits for it. Each step writes its
 * decision to the log, and the step that stops the run picks the exit code.
 */
#include "app/UnattendedInstall.h"

#include "app/InstallerContext.h"
#include "app/SetupLogWriter.h"
#include "detect/DetectUsbPrinters.h"
#include "install/InstallWorker.h"

namespace {

// A host without windows: the result is read once the thread has ended.
class UnattendedHost : public InstallHost {
 public:
  void WriteLog(const std::wstring& message) override { ProcessLog().Write(message); }
};

}  // namespace

bool FindModelForOptions(const CommandLineOptions& options, Selection& selection) {
  const ModelEntry* model = ModelForOptions(TheContext.PrinterCatalog, options.Type, options.Model);
  // When no model matches, the selection is left as it was.
  if (model) selection.Model = model;
  return model != nullptr;
}

PortChoice ResolveUnattendedPort(const CommandLineOptions& options) {
  // A -P value wins; USB detection runs only without one.
  if (!options.Port.empty()) return PortFromOption(options.Port);
  return PortFromDetection(RunUsbDetection());
}

int RunUnattendedInstall(const CommandLineOptions& options) {
  SetupLogWriter& setupLog = ProcessLog();
  if (const std::wstring refusal = OptionsRefusal(options); !refusal.empty()) {
    setupLog.Write(L"Refused: " + refusal);
    return kExitNotInstalled;
  }
  Selection selection;
  if (!FindModelForOptions(options, selection)) {
    // The group number is the one GroupForTypeOption picked, so the log shows where the model was
    // sought.
    setupLog.Write(L"Refused: group " + std::to_wstring(GroupForTypeOption(options.Type)) + L" has no model \"" +
              options.Model + L"\"");
    return kExitNotInstalled;
  }
  setupLog.Write(L"Unattended: group " + std::to_wstring(GroupForTypeOption(options.Type)) + L", model \"" +
            options.Model + L"\", queue \"" + options.Name + L"\"");
  const PortChoice port = ResolveUnattendedPort(options);
  setupLog.Write(PortMessage(port));
  InstallRequest request;
  request.Model = selection.Model;
  request.Port = port.Port;
  request.PrinterName = options.Name;
  request.Source = TheContext.SourceFolder;
  request.Target = TheContext.Target;
  UnattendedHost host;
  if (!StartInstallWorker(request, host)) {
    // Read right after the failed start, before another call can change it.
    setupLog.Write(L"The installation thread did not start: error " + std::to_wstring(GetLastError()));
    return kExitInstallFailed;
  }
  // The result flag is read only once the worker thread has ended.
  WaitForSingleObject(host.WorkerThread.get(), INFINITE);
  return host.ResultFlag ? kExitInstalled : kExitInstallFailed;
}
