#pragma once
// Creating a raw TCP/IP port (TCP port 9100, SNMP off) through the
// configuration interface of the Standard TCP/IP port monitor.
#include <windows.h>

#include <string>

// The record of the monitor's "AddPort" command.
struct PORT_DATA_1 {
  WCHAR sztPortName[64];
  DWORD dwVersion;
  DWORD dwProtocol;
  DWORD cbSize;
  DWORD dwReserved;
  WCHAR sztHostAddress[49];
  WCHAR sztSNMPCommunity[33];
  DWORD dwDoubleSpool;
  WCHAR sztQueue[33];
  WCHAR sztIPAddress[16];
  BYTE Reserved[540];
  DWORD dwPortNumber;
  DWORD dwSNMPEnabled;
  DWORD dwSNMPDevIndex;
};
static_assert(sizeof(PORT_DATA_1) == 964, "the monitor checks the record's size");

constexpr wchar_t kStandardTcpMonitorXcv[] = L",XcvMonitor Standard TCP/IP Port";

// The port named after address (a complete IPv4 address) on address:9100.
PORT_DATA_1 RawPortData(const std::wstring& address);

// False when the monitor cannot be opened or refuses the port; the reason is
// in the thread's last error.
bool AddStandardTcpIpPort(const std::wstring& address);
