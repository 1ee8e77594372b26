/*
 * Runs the installation steps in a fixed order, logging each through the host, stepping the page's
 * progress bar and pausing between steps. A failed step ends the run at once with one log line and
 * one report; reaching the default-printer step posts kInstallSucceeded. The monitor steps run
 * only when a monitor is asked for and the model lists a monitor file, and only then does the
 * driver name that monitor. StartInstallWorker hands a heap copy of the request to the new thread,
 * which frees it.
 */
#include "install/InstallWorker.h"

#include <commctrl.h>
#include <process.h>
#include <winspool.h>

#include <memory>
#include <optional>
#include <string>

#include "common/win32/Handles.h"
#include "common/win32/SystemErrorText.h"
#include "install/DriverFileLists.h"
#include "install/FileStaging.h"
#include "install/InstallNames.h"
#include "install/PrinterRegistration.h"
#include "install/StagingPlan.h"
#include "install/UniversalSources.h"
#include "res/resource.h"

namespace {

// The install page's progress as the worker shows it; nothing without a page.
class InstallProgress {
 public:
  explicit InstallProgress(HWND page) : page_(page) {}

  // Called once after each of five steps; with step 20 over range 0..100 a completed run fills the
  // bar, and the name box stays disabled from the first step on.
  void Advance() const {
    if (!page_) return;
    SendDlgItemMessageW(page_, IDC_PROGRESS, PBM_STEPIT, 0, 0);
    EnableWindow(GetDlgItem(page_, IDC_PRINTER_NAME), FALSE);
  }

 private:
  HWND page_;
};

// The PJL monitor under the spooler's environment. Already registered counts
// as done; any other refusal leaves a driver naming a monitor that does not
// exist, so it fails the step.
bool RegisterPjlMonitor(const std::wstring& monitorFile, const std::wstring& environment) {
  // The name goes to the spooler unchanged as the monitor's DLL, so it must pass the same
  // bare-name rule as the staged copies.
  if (!IsBareFileName(monitorFile)) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  MONITOR_INFO_2W info = {};
  info.pName = const_cast<wchar_t*>(kPjlMonitorName);
  info.pEnvironment = const_cast<wchar_t*>(environment.c_str());
  info.pDLLName = const_cast<wchar_t*>(monitorFile.c_str());
  return AddMonitorW(nullptr, 2, reinterpret_cast<LPBYTE>(&info)) ||
         GetLastError() == ERROR_PRINT_MONITOR_ALREADY_INSTALLED;
}

// The spooler's set-default-printer function, which winspool.drv exports as
// ordinal 204; its result is not looked at.
void MakeDefaultPrinter(const std::wstring& name) {
  using SetDefaultPrinterFunction = BOOL(WINAPI*)(LPCWSTR);
  const FARPROC function = GetProcAddress(GetModuleHandleW(L"winspool.drv"), MAKEINTRESOURCEA(204));
  if (function) reinterpret_cast<SetDefaultPrinterFunction>(reinterpret_cast<void*>(function))(name.c_str());
}

// The system's text for an error code; a failure without one says so.
std::wstring StepErrorText(DWORD code) {
  return code == 0 ? L"no system error code" : win32::SystemErrorText(code);
}

std::wstring YesNo(bool value) { return value ? L"yes" : L"no"; }

std::wstring RequestMessage(const InstallRequest& request) {
  // The request is logged before RequestRefusal runs, so a request without a model must not be
  // dereferenced here.
  const std::wstring model = request.Model ? request.Model->Name : L"";
  return L"Installing model \"" + model + L"\" as \"" + request.PrinterName + L"\" on port \"" + request.Port +
         L"\" (environment \"" + request.Target.Environment + L"\", files from \"" + request.Source +
         L"\", monitor " + YesNo(request.InstallMonitor) + L", default printer " + YesNo(request.SetAsDefault) + L")";
}

// Where each universal-driver file came from, or the one found nowhere; the
// error code survives the log writer.
void LogUniversalSources(InstallHost& host, const UniversalSourcing& universal) {
  // ReportFailure reads the last error after this returns, so the staging call's code is put back
  // after logging.
  const DWORD error = GetLastError();
  for (const UniversalFileSource& source : universal.Sources) host.WriteLog(UniversalSourceMessage(source));
  if (!universal.Missing.empty()) host.WriteLog(UniversalMissingMessage(universal.Missing));
  SetLastError(error);
}

void Report(InstallHost& host, InstallReport report) {
  // Written before PostMessageW so the receiver sees the final value; a code-less name-check
  // failure, {-1, 6}, still gets 0 because Error is not 0.
  host.ResultFlag = report.Error == 0 && report.Step == InstallStepCompleted ? 1 : 0;
  PostMessageW(host.MainWindow(), WM_INSTALL_RESULT, static_cast<WPARAM>(report.Error),
               static_cast<LPARAM>(report.Step));
}

void ReportFailure(InstallHost& host, InstallStep step, DWORD error) {
  host.WriteLog(StepFailedMessage(step, error, StepErrorText(error)));
  Report(host, FailureReport(step, error));
}

// Reports a failure with the error code the failed call left.
void ReportFailure(InstallHost& host, InstallStep step) { ReportFailure(host, step, GetLastError()); }

// Heap block the new thread owns; request is a copy, so the caller's may go away, but host is not
// copied and must outlive the thread.
struct WorkerStart {
  InstallRequest request;
  InstallHost* host;
  DWORD stepPause;
};

unsigned __stdcall WorkerThreadProc(void* parameter) {
  // Taken at once, so the block is freed whenever InstallWorker returns.
  const std::unique_ptr<WorkerStart> start(static_cast<WorkerStart*>(parameter));
  InstallWorker(start->request, *start->host, start->stepPause);
  return 0;
}

}  // namespace

std::optional<InstallReport> RequestRefusal(const InstallRequest& request) {
  // The model is checked before the port, so a request lacking both is refused at step 3.
  if (!AsPrinterModel(request.Model)) return InstallReport{ERROR_UNKNOWN_PRINTER_DRIVER, InstallStepDriverFiles};
  if (request.Port.empty()) return InstallReport{ERROR_UNKNOWN_PORT, InstallStepQueue};
  return std::nullopt;
}

void ReportRefusal(const InstallReport& refusal, InstallHost& host) {
  ReportFailure(host, refusal.Step, static_cast<DWORD>(refusal.Error));
}

void InstallWorker(const InstallRequest& request, InstallHost& host, DWORD stepPause) {
  const InstallProgress page(host.InstallPage());
  host.WriteLog(RequestMessage(request));
  // The name check comes before the refusal check, so a taken name is reported at step 0 even for
  // a request that would be refused.
  if (PrinterExists(request.PrinterName)) return ReportFailure(host, InstallStepNameTaken);
  host.WriteLog(StepMessage(InstallStepNameTaken, L"done: no printer has this name"));
  if (const std::optional<InstallReport> refusal = RequestRefusal(request)) return ReportRefusal(*refusal, host);

  const PrinterModel* model = AsPrinterModel(request.Model);
  // A model without monitor files has no monitor to offer.
  const bool monitor = request.InstallMonitor && !model->MonitorFile.empty();
  const std::wstring notAsked = L"skipped: no monitor asked for";

  if (monitor && !StageMonitorFiles(model->MonitorFile, request.Source, request.Target))
    return ReportFailure(host, InstallStepMonitorFiles);
  // A skipped monitor still logs its step and advances the bar, so a completed run always advances
  // five times.
  host.WriteLog(StepMessage(InstallStepMonitorFiles, monitor ? L"done" : notAsked));
  page.Advance();
  Sleep(stepPause);

  if (monitor && !RegisterPjlMonitor(model->MonitorFile, request.Target.Environment))
    return ReportFailure(host, InstallStepMonitorUnstaged);
  host.WriteLog(StepMessage(InstallStepMonitorUnstaged, monitor ? L"done" : notAsked));
  page.Advance();
  Sleep(stepPause);
  const std::optional<std::wstring> dataFiles = BuildDataFileList(model->DataFile, model->DataFileCache);
  // The joined list not fitting has its code given here rather than read from the thread.
  if (!dataFiles) return ReportFailure(host, InstallStepDriverFiles, ERROR_FILENAME_EXCED_RANGE);
  UniversalSourcing universal;
  const bool staged = StageDriverFiles(*dataFiles, model->DriverFile, request.Source, request.Target, &universal);
  // Logged before the result is checked, so a universal file found nowhere is named ahead of the
  // failure line.
  LogUniversalSources(host, universal);
  if (!staged) return ReportFailure(host, InstallStepDriverFiles);
  host.WriteLog(StepMessage(InstallStepDriverFiles, L"done"));

  page.Advance();
  Sleep(stepPause);
  // The driver gets the model's own data-file list, not the joined one staged above, and names the
  // monitor only when it was registered.
  if (!RegisterPrinterDriver(model->Name, model->DataFile, model->DriverFile, monitor ? kPjlMonitorName : nullptr,
                             request.Target.Environment)) {
    return ReportFailure(host, InstallStepDriver);
  }
  host.WriteLog(StepMessage(InstallStepDriver, L"done"));

  page.Advance();
  Sleep(stepPause);
  if (!CreatePrinterQueue(request.PrinterName, request.Port, model->Name)) return ReportFailure(host, InstallStepQueue);
  host.WriteLog(StepMessage(InstallStepQueue, L"done"));

  page.Advance();
  // Setting the default has no failure path, so reaching it always ends in kInstallSucceeded.
  if (request.SetAsDefault) MakeDefaultPrinter(request.PrinterName);
  host.WriteLog(StepMessage(InstallStepCompleted, request.SetAsDefault ? L"done" : L"skipped: not asked for"));
  host.WriteLog(L"Installation completed");
  Report(host, kInstallSucceeded);
}

bool StartInstallWorker(const InstallRequest& request, InstallHost& host, DWORD stepPause) {
  // Closing the previous handle does not stop that thread.
  host.WorkerThread.reset();
  auto start = std::make_unique<WorkerStart>(WorkerStart{request, &host, stepPause});
  // A return of 0 means no thread started.
  const uintptr_t thread = _beginthreadex(nullptr, 0, WorkerThreadProc, start.get(), 0, nullptr);
  // On failure start still owns the block and frees it; it is released only once the thread exists
  // to free it.
  if (thread == 0) return false;
  start.release();
  host.WorkerThread.reset(reinterpret_cast<HANDLE>(thread));
  return true;
}
