#include "install/InstallWorker.h"

#include <commctrl.h>
#include <process.h>
#include <winspool.h>

#include <memory>
#include <optional>
#include <string>

#include "common/win32/Handles.h"
#include "install/DriverFileLists.h"
#include "install/FileStaging.h"
#include "install/InstallNames.h"
#include "install/PrinterRegistration.h"
#include "res/resource.h"

namespace {

// The install page's progress as the worker shows it; nothing without a page.
class InstallProgress {
 public:
  explicit InstallProgress(HWND page) : page_(page) {}

  void Advance() const {
    if (!page_) return;
    SendDlgItemMessageW(page_, IDC_PROGRESS, PBM_STEPIT, 0, 0);
    EnableWindow(GetDlgItem(page_, IDC_PRINTER_NAME), FALSE);
  }

 private:
  HWND page_;
};

// A monitor that is already registered (or cannot load) does not stop the
// installation, so the result is not looked at.
void RegisterPjlMonitor(const std::wstring& monitorFile, int architecture) {
  const std::wstring environment = SpoolerEnvironment(architecture);
  MONITOR_INFO_2W info = {};
  info.pName = const_cast<wchar_t*>(kPjlMonitorName);
  info.pEnvironment = const_cast<wchar_t*>(environment.c_str());
  info.pDLLName = const_cast<wchar_t*>(monitorFile.c_str());
  AddMonitorW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
}

// The spooler's set-default-printer function, which winspool.drv exports as
// ordinal 204; its result is not looked at.
void MakeDefaultPrinter(const std::wstring& name) {
  using SetDefaultPrinterFunction = BOOL(WINAPI*)(LPCWSTR);
  const FARPROC function = GetProcAddress(GetModuleHandleW(L"winspool.drv"), MAKEINTRESOURCEA(204));
  if (function) reinterpret_cast<SetDefaultPrinterFunction>(reinterpret_cast<void*>(function))(name.c_str());
}

void Report(InstallHost& host, InstallReport report) {
  host.ResultFlag = report.Error == 0 && report.Step == InstallStepCompleted ? 1 : 0;
  PostMessageW(host.MainWindow(), WM_INSTALL_RESULT, static_cast<WPARAM>(report.Error),
               static_cast<LPARAM>(report.Step));
}

// Reports a failure with the error code the failed call left.
void ReportFailure(InstallHost& host, InstallStep step) { Report(host, FailureReport(step, GetLastError())); }

struct WorkerStart {
  InstallRequest request;
  InstallHost* host;
  DWORD stepPause;
};

unsigned __stdcall WorkerThreadProc(void* parameter) {
  const std::unique_ptr<WorkerStart> start(static_cast<WorkerStart*>(parameter));
  InstallWorker(start->request, *start->host, start->stepPause);
  return 0;
}

}  // namespace

void InstallWorker(const InstallRequest& request, InstallHost& host, DWORD stepPause) {
  const InstallProgress page(host.InstallPage());
  if (PrinterExists(request.PrinterName)) return ReportFailure(host, InstallStepNameTaken);

  const PrinterModel* model = AsPrinterModel(request.Model);
  if (!model) {
    SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
    return ReportFailure(host, InstallStepDriverFiles);
  }
  // A model without monitor files has no monitor to offer.
  const bool monitor = request.InstallMonitor && !model->MonitorFile.empty();

  if (monitor && !StageMonitorFiles(model->MonitorFile, request.Architecture))
    return ReportFailure(host, InstallStepMonitorFiles);
  page.Advance();
  Sleep(stepPause);

  if (monitor) RegisterPjlMonitor(model->MonitorFile, request.Architecture);
  page.Advance();
  Sleep(stepPause);
  const std::optional<std::wstring> dataFiles = BuildDataFileList(model->DataFile, model->DataFileCache);
  if (!dataFiles) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return ReportFailure(host, InstallStepDriverFiles);
  }
  if (!StageDriverFiles(*dataFiles, model->DriverFile, request.Architecture))
    return ReportFailure(host, InstallStepDriverFiles);

  page.Advance();
  Sleep(stepPause);
  if (!RegisterPrinterDriver(model->Name, model->DataFile, model->DriverFile, monitor ? kPjlMonitorName : nullptr,
                             request.Architecture)) {
    return ReportFailure(host, InstallStepDriver);
  }

  page.Advance();
  Sleep(stepPause);
  if (!CreatePrinterQueue(request.PrinterName, request.Port, model->Name)) return ReportFailure(host, InstallStepQueue);

  page.Advance();
  if (request.SetAsDefault) MakeDefaultPrinter(request.PrinterName);
  Report(host, kInstallSucceeded);
}

bool StartInstallWorker(const InstallRequest& request, InstallHost& host, DWORD stepPause) {
  host.WorkerThread.reset();
  auto start = std::make_unique<WorkerStart>(WorkerStart{request, &host, stepPause});
  const uintptr_t thread = _beginthreadex(nullptr, 0, WorkerThreadProc, start.get(), 0, nullptr);
  if (thread == 0) return false;
  start.release();
  host.WorkerThread.reset(reinterpret_cast<HANDLE>(thread));
  return true;
}
