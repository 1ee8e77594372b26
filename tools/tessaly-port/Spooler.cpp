/*
 * Reads and changes the local print spooler. It lists local and connected queues with their port,
 * driver and default flag. It can also delete a queue or a driver, handing back the Win32 error
 * code when that fails.
 */
#include "Spooler.h"

#include <winspool.h>

#include <string>

#include "common/win32/Handles.h"

namespace {

std::wstring DefaultPrinterName() {
  DWORD size = 0;
  // The first call only asks for the size in characters, terminator included, and the filled name
  // is then cut at its first zero.
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return L"";
  std::wstring name(size, L'\0');
  if (!GetDefaultPrinterW(name.data(), &size)) return L"";
  return name.c_str();
}

// Missing strings in PRINTER_INFO_2W become empty text instead of a null pointer.
std::wstring Text(const wchar_t* text) { return text ? text : L""; }

}  // namespace

std::vector<QueueInfo> ListQueues() {
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, count = 0;
  // Called first with no buffer to learn the size, then again to fill it; if the list grows
  // between the calls, the second call fails and an empty list comes back.
  EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  std::vector<QueueInfo> queues;
  if (needed == 0 || !EnumPrintersW(flags, nullptr, 2, buffer.data(), needed, &needed, &count)) return queues;
  const std::wstring defaultName = DefaultPrinterName();
  const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) {
    QueueInfo queue{Text(printers[i].pPrinterName), Text(printers[i].pPortName), Text(printers[i].pDriverName), false};
    // The default queue is marked by a case-insensitive comparison with the default printer's
    // name.
    queue.Default = lstrcmpiW(queue.Name.c_str(), defaultName.c_str()) == 0;
    queues.push_back(std::move(queue));
  }
  return queues;
}

bool DeleteQueue(const std::wstring& name, DWORD& error) {
  PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
  win32::PrinterHandle printer;
  if (!OpenPrinterW(const_cast<wchar_t*>(name.c_str()), printer.put(), &access)) {
    error = GetLastError();
    return false;
  }
  // DeletePrinter works through the handle opened above with PRINTER_ALL_ACCESS, and a refusal is
  // reported through error.
  const BOOL deleted = DeletePrinter(printer.get());
  error = deleted ? ERROR_SUCCESS : GetLastError();
  return deleted != FALSE;
}

bool DeleteDriver(const std::wstring& name, DWORD& error) {
  // The driver of this machine's own environment, as the installer registered it.
  if (DeletePrinterDriverW(nullptr, nullptr, const_cast<wchar_t*>(name.c_str()))) return true;
  error = GetLastError();
  return false;
}
