#pragma once
// One whole installation on a thread of its own: name check, optional PJL
// monitor, driver files, driver, queue, default printer. It reports once, with
// WM_INSTALL_RESULT posted to the main window, after writing ResultFlag.
#include <windows.h>

#include <optional>
#include <string>

#include "common/win32/Handles.h"
#include "install/InstallRequest.h"
#include "install/InstallResult.h"

// wParam: 0 when the installation completed, otherwise the error code or -1.
// lParam: the InstallStep it stopped at, 6 when it completed.
#define WM_INSTALL_RESULT (WM_USER + 102)

// Where the worker reports, and nothing more. The main dialog derives from it
// and answers its two windows; the unattended path uses it as it is, without
// windows.
//
// With an install page the worker steps its progress bar (IDC_PROGRESS, 1012;
// the page sets range 0..100, step 20) and disables its name box
// (IDC_PRINTER_NAME, 1011). These calls are sent to the page's thread, which
// must keep pumping messages while the worker runs.
struct InstallHost {
  InstallHost() = default;
  InstallHost(const InstallHost&) = delete;
  InstallHost& operator=(const InstallHost&) = delete;
  virtual ~InstallHost() = default;

  // One line of the installation log; the host decides where it goes.
  virtual void WriteLog(const std::wstring& /*message*/) {}

  // Receives WM_INSTALL_RESULT; null posts it to nobody.
  virtual HWND MainWindow() const { return nullptr; }
  // The install page; null runs the installation without showing progress.
  virtual HWND InstallPage() const { return nullptr; }

  // 1 when the last installation completed, 0 otherwise; written before the
  // result message is posted, so it is final when the message arrives or the
  // thread has ended.
  BYTE ResultFlag = 0;
  // The last worker's thread, for waiting on; owned by the host.
  win32::Thread WorkerThread;
};

// The pause between steps; tests may pass a shorter one.
constexpr DWORD kInstallStepPause = 1000;

// A request that cannot be installed, refused before anything is: no printer
// model (none, or an enhanced entry, which has no file lists) at step 3 with
// ERROR_UNKNOWN_PRINTER_DRIVER, no port at step 5 with ERROR_UNKNOWN_PORT.
// Empty for a complete request.
std::optional<InstallReport> RequestRefusal(const InstallRequest& request);

// Reports a refusal as the worker reports a failed step: the log line, then
// ResultFlag 0 and the result message.
void ReportRefusal(const InstallReport& refusal, InstallHost& host);

// Runs one installation on the calling thread, writing each step's outcome to
// the host's log. After the name check a RequestRefusal ends it.
void InstallWorker(const InstallRequest& request, InstallHost& host, DWORD stepPause = kInstallStepPause);

// Starts InstallWorker on a new thread with its own copy of the request and
// keeps the thread's handle in WorkerThread (closing the previous one). False
// only when the thread cannot be started.
bool StartInstallWorker(const InstallRequest& request, InstallHost& host, DWORD stepPause = kInstallStepPause);
