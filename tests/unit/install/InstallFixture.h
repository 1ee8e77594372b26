#pragma once
// A package folder, a selection and a recording host for installation tests
// under Wine, and readers of the spooler's resulting state.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/PrinterCatalog.h"
#include "install/InstallWorker.h"

#include "SpoolerState.h"

namespace installtest {

// A source folder of the installer's layout under a new scratch folder:
// config\ with STDNAMES.GPD, unidrv.hlp and configFiles; amd64\ with the
// universal-driver core and binaries. Each file holds its own name. Without
// universal files the package holds only configFiles and binaries.
std::wstring MakePackage(const std::wstring& hint, const std::vector<std::wstring>& configFiles,
                         const std::vector<std::wstring>& binaries, bool universalFiles = true);

std::unique_ptr<PrinterModel> MakeModel(const std::wstring& name, const std::wstring& dataFile,
                                        const std::wstring& dataFileCache, const std::wstring& driverFile,
                                        const std::wstring& monitorFile);

// The request of one installation for x64 from the package folder.
struct InstallCase {
  InstallCase(const std::wstring& package, const ModelEntry* model, const std::wstring& port,
              const std::wstring& printerName, bool monitor = false, bool setAsDefault = true);

  InstallRequest request;
};

struct ResultMessage {
  WPARAM wParam;
  LPARAM lParam;
};

// A host whose main window is a message-only window of the test thread;
// page is the install page, or null for a silent installation.
class RecordingHost : public InstallHost {
 public:
  explicit RecordingHost(HWND page = nullptr);
  ~RecordingHost() override;
  HWND MainWindow() const override { return window_; }
  HWND InstallPage() const override { return page_; }
  // Read once the worker has ended.
  void WriteLog(const std::wstring& message) override { log.push_back(message); }
  std::vector<std::wstring> log;

  // Runs the worker on its thread, pumping this thread's messages (the page's
  // calls arrive here) until it ends; returns every result message posted.
  std::vector<ResultMessage> Run(const InstallRequest& request, DWORD stepPause = 0);
  // Takes the result messages already posted to the main window.
  std::vector<ResultMessage> Collect();

 private:
  HWND window_;
  HWND page_;
};

std::wstring DriverDirectory();
std::wstring SystemDir();
std::string FileText(const std::wstring& path);
bool FileExists(const std::wstring& path);

using testenv::QueueState;
using testenv::ReadQueue;

struct DriverState {
  bool exists = false;
  DWORD version = 0;
  std::wstring dataFile, driverPath, configFile, helpFile, monitor;
  std::vector<std::wstring> dependentFiles;
};
// The driver's registration as the spooler enumerates it for Windows x64;
// paths are reduced to their file names.
DriverState ReadDriver(const std::wstring& driverName);

using testenv::DefaultPrinter;

}  // namespace installtest
