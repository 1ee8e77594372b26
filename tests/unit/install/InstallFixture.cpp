/*
 * Supplies what installation tests put together: a scratch package folder laid out like the
 * installer's source, a model record, an x64 install request, a host that runs the install worker
 * and records the result messages it posts, and readers of the spooler's driver registration and
 * system folders. A test builds a package with MakePackage and wraps a model in InstallCase. It
 * then passes the request to RecordingHost::Run on the thread that created the host, and checks
 * the outcome with ReadDriver, FileText and FileExists. Result messages reach the host only
 * through its message-only window, so Run and Collect see them only on that thread.
 */
#include "InstallFixture.h"

#include <winspool.h>

#include "TestEnvironment.h"
#include "app/InstallerContext.h"

namespace installtest {

namespace {

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Keeps what follows the last backslash, so "C:\d\3\a.GPD" gives "a.GPD". A name without a
// backslash is returned whole, null gives an empty string, and forward slashes are not split.
std::wstring FileNameOf(const wchar_t* path) {
  if (!path) return L"";
  const std::wstring p = path;
  const size_t slash = p.find_last_of(L'\\');
  return slash == std::wstring::npos ? p : p.substr(slash + 1);
}

std::wstring Text(const wchar_t* text) { return text ? text : L""; }

}  // namespace

std::wstring MakePackage(const std::wstring& hint, const std::vector<std::wstring>& configFiles,
                         const std::vector<std::wstring>& binaries, bool universalFiles) {
  const std::wstring root = testenv::MakeScratchDir(hint);
  CreateDirectoryW((root + L"\\config").c_str(), nullptr);
  CreateDirectoryW((root + L"\\amd64").c_str(), nullptr);
  std::vector<std::wstring> config, arch;
  if (universalFiles) {
    config = {L"STDNAMES.GPD", L"unidrv.hlp"};
    arch = {L"UNIDRV.DLL", L"UNIDRVUI.DLL", L"UNIRES.DLL"};
  }
  config.insert(config.end(), configFiles.begin(), configFiles.end());
  // Each file's body is its own name, so a copied file can be matched to its source by comparing
  // contents.
  for (const std::wstring& name : config) testenv::WriteFileBytes(root + L"\\config\\" + name, Narrow(name));
  arch.insert(arch.end(), binaries.begin(), binaries.end());
  for (const std::wstring& name : arch) testenv::WriteFileBytes(root + L"\\amd64\\" + name, Narrow(name));
  return root;
}

std::unique_ptr<PrinterModel> MakeModel(const std::wstring& name, const std::wstring& dataFile,
                                        const std::wstring& dataFileCache, const std::wstring& driverFile,
                                        const std::wstring& monitorFile) {
  auto model = std::make_unique<PrinterModel>();
  model->Name = name;
  model->DataFile = dataFile;
  model->DataFileCache = dataFileCache;
  model->DriverFile = driverFile;
  model->MonitorFile = monitorFile;
  return model;
}

InstallCase::InstallCase(const std::wstring& package, const ModelEntry* model, const std::wstring& port,
                         const std::wstring& printerName, bool monitor, bool setAsDefault) {
  request.Model = model;
  request.Port = port;
  request.PrinterName = printerName;
  request.InstallMonitor = monitor;
  request.SetAsDefault = setAsDefault;
  request.Source = package;
  // Process and system architecture are both 1, which gives the Windows x64 environment, the amd64
  // folder and no lifting of redirection.
  request.Target = InstallTargetFor(1, 1);
}

RecordingHost::RecordingHost(HWND page)
    : window_(CreateWindowExW(0, L"STATIC", L"main", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)),
      page_(page) {}

RecordingHost::~RecordingHost() { DestroyWindow(window_); }

std::vector<ResultMessage> RecordingHost::Run(const InstallRequest& request, DWORD stepPause) {
  std::vector<ResultMessage> results;
  if (!StartInstallWorker(request, *this, stepPause)) return results;
  MSG msg;
  const HANDLE thread = WorkerThread.get();
  // The wait returns WAIT_OBJECT_0 + 1 while input is queued. The loop ends when the thread handle
  // is signalled, after two minutes with neither, or on failure. If the thread ends with messages
  // still queued, the handle's index wins, which is why Collect runs afterwards.
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, 120000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // Result messages are recorded, not dispatched; everything else is dispatched so this
      // thread's windows, such as the page, keep working.
      if (msg.message == WM_INSTALL_RESULT && msg.hwnd == window_) {
        results.push_back({msg.wParam, msg.lParam});
      } else {
        DispatchMessageW(&msg);
      }
    }
  }
  const std::vector<ResultMessage> late = Collect();
  results.insert(results.end(), late.begin(), late.end());
  return results;
}

std::vector<ResultMessage> RecordingHost::Collect() {
  std::vector<ResultMessage> results;
  MSG msg;
  while (PeekMessageW(&msg, window_, WM_INSTALL_RESULT, WM_INSTALL_RESULT, PM_REMOVE)) {
    results.push_back({msg.wParam, msg.lParam});
  }
  return results;
}

std::wstring DriverDirectory() {
  wchar_t buffer[MAX_PATH] = {};
  DWORD needed = 0;
  GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(buffer), sizeof buffer, &needed);
  return buffer;
}

std::wstring SystemDir() {
  wchar_t buffer[MAX_PATH] = {};
  GetSystemDirectoryW(buffer, MAX_PATH);
  return buffer;
}

std::string FileText(const std::wstring& path) { return testenv::ReadFileBytes(path); }

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

DriverState ReadDriver(const std::wstring& driverName) {
  DriverState state;
  wchar_t environment[] = L"Windows x64";
  DWORD needed = 0, count = 0;
  EnumPrinterDriversW(nullptr, environment, 3, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  // The first call only learns the size; a size of zero or a failing second call returns the
  // default state, with exists false.
  if (!needed || !EnumPrinterDriversW(nullptr, environment, 3, buffer.data(), needed, &needed, &count)) return state;
  const auto* drivers = reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data());
  // The loop does not stop at a match: if several entries have that name, the last one's fields
  // win and the dependent files of all of them accumulate.
  for (DWORD i = 0; i < count; ++i) {
    const DRIVER_INFO_3W& info = drivers[i];
    if (Text(info.pName) != driverName) continue;
    state.exists = true;
    state.version = info.cVersion;
    state.dataFile = FileNameOf(info.pDataFile);
    state.driverPath = FileNameOf(info.pDriverPath);
    state.configFile = FileNameOf(info.pConfigFile);
    state.helpFile = FileNameOf(info.pHelpFile);
    state.monitor = Text(info.pMonitorName);
    // pDependentFiles is a multi-string of NUL-separated names that ends at an empty one.
    for (const wchar_t* file = info.pDependentFiles; file && *file; file += wcslen(file) + 1) {
      state.dependentFiles.push_back(FileNameOf(file));
    }
  }
  return state;
}

}  // namespace installtest
