/*
 * Stores the printer-properties item as printer data. A read accepts only a 4-byte REG_DWORD and
 * passes it through the same 0-to-100 rule as the DEVMODE values.
 */
#include "PrinterDataValue.h"

#include <winspool.h>

#include "PluginDevmode.h"

namespace {
// Writable because the spooler calls take a non-const name.
wchar_t kValueName[] = L"OEMUI_VALUE";
}

DWORD ReadOemUiValue(HANDLE printer) {
  DWORD type = 0, value = 0, needed = 0;
  const DWORD status = GetPrinterDataW(printer, kValueName, &type, reinterpret_cast<LPBYTE>(&value), sizeof value, &needed);
  if (status != ERROR_SUCCESS || type != REG_DWORD || needed != sizeof value) return 0;
  return ItemValueOrZero(value);
}

void WriteOemUiValue(HANDLE printer, DWORD value) {
  SetPrinterDataW(printer, kValueName, REG_DWORD, reinterpret_cast<LPBYTE>(&value), sizeof value);
}
