#pragma once
// What the spooler holds, read back the way a technician would check it.
#include <windows.h>

#include <string>
#include <vector>

namespace testenv {

struct QueueState {
  bool exists = false;
  std::wstring port, driver, processor, datatype;
  DWORD attributes = 0;
};
QueueState ReadQueue(const std::wstring& printerName);
std::vector<std::wstring> QueueNames();
std::vector<std::wstring> DriverNames();
std::wstring DefaultPrinter();

}  // namespace testenv
