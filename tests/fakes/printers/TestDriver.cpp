/*
 * Installs a driver image as a demand-start kernel service and polls until it runs. The Parameters
 * values a driver reads in its entry routine must already be under the DriverParametersKey key
 * before StartTestDriver, since they are read only at start.
 */
#include "TestDriver.h"

#include <windows.h>

#include "TestEnvironment.h"

namespace fakes {

std::wstring DriverParametersKey(const std::wstring& service) {
  return L"SYSTEM\\CurrentControlSet\\Services\\" + service + L"\\Parameters\\";
}

bool StartTestDriver(const std::wstring& service, const std::wstring& file) {
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring image = std::wstring(system) + L"\\drivers\\" + file;
  // Passing FALSE lets CopyFileW overwrite an image left by an earlier run.
  if (!CopyFileW((testenv::ProgramDir() + L"\\" + file).c_str(), image.c_str(), FALSE)) return false;
  SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
  if (!manager) return false;
  SC_HANDLE handle = CreateServiceW(manager, service.c_str(), service.c_str(), SERVICE_ALL_ACCESS,
                                    SERVICE_KERNEL_DRIVER, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, image.c_str(),
                                    nullptr, nullptr, nullptr, nullptr, nullptr);
  bool running = false;
  if (handle && StartServiceW(handle, 0, nullptr)) {
    SERVICE_STATUS status{};
    // Tries up to 500 times at 10 ms intervals, about 5 s. If CreateServiceW or StartServiceW
    // fails, the loop is skipped and false is returned.
    for (int i = 0; i < 500 && !running; ++i) {
      running = QueryServiceStatus(handle, &status) && status.dwCurrentState == SERVICE_RUNNING;
      if (!running) Sleep(10);
    }
  }
  if (handle) CloseServiceHandle(handle);
  CloseServiceHandle(manager);
  return running;
}

}  // namespace fakes
