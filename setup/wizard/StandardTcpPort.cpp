/*
 * Fills the AddPort record and sends it through the Xcv interface of the Standard TCP/IP monitor,
 * opened with administer access.
 */
#include "wizard/StandardTcpPort.h"

#include <winspool.h>

#include <algorithm>

#include "common/win32/Handles.h"

namespace {

template <std::size_t N>
void CopyField(WCHAR (&field)[N], const std::wstring& text) {
  const std::size_t length = std::min(text.size(), N - 1);
  std::copy_n(text.c_str(), length, field);
  field[length] = L'\0';
}

}  // namespace

PORT_DATA_1 RawPortData(const std::wstring& address) {
  // The record is zero-filled first, so SNMP stays off and the queue name and community are empty.
  PORT_DATA_1 data = {};
  CopyField(data.sztPortName, address);
  data.dwVersion = 1;
  data.dwProtocol = 1;  // raw TCP
  data.cbSize = sizeof(PORT_DATA_1);
  CopyField(data.sztHostAddress, address);
  data.dwDoubleSpool = 1;
  CopyField(data.sztIPAddress, address);
  data.dwPortNumber = 9100;
  return data;
}

bool AddStandardTcpIpPort(const std::wstring& address) {
  PRINTER_DEFAULTSW defaults = {nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
  win32::PrinterHandle monitor;
  if (!OpenPrinterW(const_cast<LPWSTR>(kStandardTcpMonitorXcv), monitor.put(), &defaults)) return false;
  PORT_DATA_1 data = RawPortData(address);
  DWORD needed = 0;
  DWORD status = 0;
  // The call succeeds whenever the monitor answered; its answer is the status.
  const BOOL called = XcvDataW(monitor.get(), L"AddPort", reinterpret_cast<PBYTE>(&data), sizeof data, nullptr, 0,
                               &needed, &status);
  const bool added = called && status == ERROR_SUCCESS;
  // The error is taken before the handle is closed, since closing can change the thread's last
  // error. It is set again afterwards for the caller.
  const DWORD error = called ? status : GetLastError();
  monitor.reset();
  SetLastError(error);
  return added;
}
