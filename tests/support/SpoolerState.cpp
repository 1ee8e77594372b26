/*
 * Reads the spooler's state through winspool using the two-call pattern: a first call with no
 * buffer learns the size needed, and a second fills a buffer of that size. When a call fails, the
 * functions return what they hold so far: a QueueState with exists false, an empty list or an
 * empty name. Text turns null string pointers from the spooler structures into empty strings.
 */
#include "SpoolerState.h"

#include <winspool.h>

#include "common/win32/Handles.h"

namespace testenv {
namespace {

std::wstring Text(const wchar_t* text) { return text ? text : L""; }

}  // namespace

QueueState ReadQueue(const std::wstring& printerName) {
  QueueState state;
  win32::PrinterHandle printer;
  // OpenPrinterW takes a non-const name. A queue that cannot be opened returns the default state,
  // with exists false.
  if (!OpenPrinterW(const_cast<wchar_t*>(printerName.c_str()), printer.put(), nullptr)) return state;
  DWORD needed = 0;
  // This call is expected to fail; it only fills needed.
  GetPrinterW(printer.get(), 2, nullptr, 0, &needed);
  std::vector<BYTE> buffer(needed);
  // exists becomes true only once the level-2 record has actually been read.
  if (needed && GetPrinterW(printer.get(), 2, buffer.data(), needed, &needed)) {
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    state.exists = true;
    state.port = Text(info->pPortName);
    state.driver = Text(info->pDriverName);
    state.processor = Text(info->pPrintProcessor);
    state.datatype = Text(info->pDatatype);
    state.attributes = info->Attributes;
  }
  return state;
}

std::vector<std::wstring> QueueNames() {
  DWORD needed = 0, count = 0;
  // Level 4 gives names only, and PRINTER_ENUM_LOCAL limits the list to local queues.
  EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  std::vector<std::wstring> names;
  if (needed && EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &count)) {
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    // The buffer starts with count fixed-size records whose strings point further into the same
    // buffer, so the names are copied before the buffer goes.
    for (DWORD i = 0; i < count; ++i) names.push_back(Text(info[i].pPrinterName));
  }
  return names;
}

std::vector<std::wstring> DriverNames() {
  DWORD needed = 0, count = 0;
  EnumPrinterDriversW(nullptr, nullptr, 1, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  std::vector<std::wstring> names;
  if (needed && EnumPrinterDriversW(nullptr, nullptr, 1, buffer.data(), needed, &needed, &count)) {
    const auto* info = reinterpret_cast<const DRIVER_INFO_1W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) names.push_back(Text(info[i].pName));
  }
  return names;
}

std::wstring DefaultPrinter() {
  wchar_t name[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  // Fails, and gives "", when there is no default printer or its name does not fit in MAX_PATH.
  return GetDefaultPrinterW(name, &size) ? name : L"";
}

}  // namespace testenv
