#pragma once
// Where the fake TCP/IP port monitor keeps its record (under HKEY_LOCAL_MACHINE):
//   AddPortCalls  DWORD  every "AddPort" it was asked for
//   Refuse        DWORD  not 0: answer "AddPort" with ERROR_ACCESS_DENIED
//   Ports\<name>  one key per port added: HostAddress, IPAddress (text),
//                 Version, Protocol, Size, PortNumber, SNMPEnabled,
//                 SNMPDevIndex, DoubleSpool (DWORD)
constexpr wchar_t kFakeTcpMonitorKey[] = L"Software\\Tessaly\\FakeTcpMonitor";
