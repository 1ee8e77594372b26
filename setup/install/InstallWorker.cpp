#include "install/InstallWorker.h"

#include <commctrl.h>
#include <process.h>
#include <winspool.h>

#include <memory>
#include <optional>
#include <string>

#include "app/InstallerContext.h"
#include "install/DriverFileLists.h"
#include "install/FileStaging.h"
#include "install/InstallNames.h"
#include "install/PrinterRegistration.h"
#include "res/resource.h"

namespace {

// The install page's controls as the worker uses them; every call is a no-op
// or "no" without a page.
class InstallPageControls {
 public:
  explicit InstallPageControls(HWND page) : page_(page) {}

  bool Windowed() const { return page_ != nullptr; }

  std::wstring PrinterName() const {
    const HWND box = GetDlgItem(page_, IDC_PRINTER_NAME);
    std::wstring name(static_cast<size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    name.resize(static_cast<size_t>(GetWindowTextW(box, name.data(), static_cast<int>(name.size()))));
    return name;
  }

  bool MonitorWanted() const {
    return Windowed() && SendDlgItemMessageW(page_, IDC_MONITOR_CHECK, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }

  void Advance() const {
    if (!Windowed()) return;
    SendDlgItemMessageW(page_, IDC_PROGRESS, PBM_STEPIT, 0, 0);
    EnableWindow(GetDlgItem(page_, IDC_PRINTER_NAME), FALSE);
  }

 private:
  HWND page_;
};

bool PrinterExists(const std::wstring& name) {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &printer, nullptr)) return false;
  ClosePrinter(printer);
  return true;
}

// A monitor that is already registered (or cannot load) does not stop the
// installation, so the result is not looked at.
void RegisterPjlMonitor(const wchar_t* monitorFile) {
  const std::wstring environment = SpoolerEnvironment(TheContext.Architecture);
  MONITOR_INFO_2W info = {};
  info.pName = const_cast<wchar_t*>(kPjlMonitorName);
  info.pEnvironment = const_cast<wchar_t*>(environment.c_str());
  info.pDLLName = const_cast<wchar_t*>(monitorFile);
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
  InstallHost* host;
  DWORD stepPause;
};

unsigned __stdcall WorkerThreadProc(void* parameter) {
  const std::unique_ptr<WorkerStart> start(static_cast<WorkerStart*>(parameter));
  InstallWorker(*start->host, start->stepPause);
  return 0;
}

}  // namespace

InstallHost::~InstallHost() {
  if (WorkerThread) CloseHandle(WorkerThread);
}

void InstallWorker(InstallHost& host, DWORD stepPause) {
  const InstallPageControls page(host.InstallPage());
  const std::wstring printerName = page.Windowed() ? page.PrinterName() : std::wstring(NameOption);
  if (PrinterExists(printerName)) return ReportFailure(host, InstallStepNameTaken);

  const PrinterModel* model = AsPrinterModel(CurrentModel);
  if (!model) {
    SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
    return ReportFailure(host, InstallStepDriverFiles);
  }

  bool monitorStaged = false;
  if (page.MonitorWanted()) {
    monitorStaged = StageMonitorFiles(model->MonitorFile);
    if (!monitorStaged) return ReportFailure(host, InstallStepMonitorFiles);
  }
  page.Advance();
  Sleep(stepPause);

  if (page.MonitorWanted() && model->MonitorFile[0] != L'\0') {
    RegisterPjlMonitor(model->MonitorFile);
    // The box was checked only after step 1, so the monitor has no files.
    if (!monitorStaged) return ReportFailure(host, InstallStepMonitorUnstaged);
  }

  page.Advance();
  Sleep(stepPause);
  const std::optional<std::wstring> dataFiles = BuildDataFileList(model->DataFile, model->DataFileCache);
  if (!dataFiles) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return ReportFailure(host, InstallStepDriverFiles);
  }
  if (!StageDriverFiles(*dataFiles, model->DriverFile)) return ReportFailure(host, InstallStepDriverFiles);

  page.Advance();
  Sleep(stepPause);
  if (!RegisterPrinterDriver(model->DataFile, model->DriverFile, page.MonitorWanted() ? kPjlMonitorName : nullptr)) {
    return ReportFailure(host, InstallStepDriver);
  }

  page.Advance();
  Sleep(stepPause);
  if (!CreatePrinterQueue(printerName, CurrentPort)) return ReportFailure(host, InstallStepQueue);

  page.Advance();
  MakeDefaultPrinter(printerName);
  Report(host, kInstallSucceeded);
}

bool StartInstallWorker(InstallHost& host, DWORD stepPause) {
  if (host.WorkerThread) {
    CloseHandle(host.WorkerThread);
    host.WorkerThread = nullptr;
  }
  auto start = std::make_unique<WorkerStart>(WorkerStart{&host, stepPause});
  const uintptr_t thread = _beginthreadex(nullptr, 0, WorkerThreadProc, start.get(), 0, nullptr);
  if (thread == 0) return false;
  start.release();
  host.WorkerThread = reinterpret_cast<HANDLE>(thread);
  return true;
}
