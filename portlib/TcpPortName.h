#pragma once
// The host and TCP port of a network port name.
#include <optional>
#include <string>

struct TcpPortName {
  std::wstring Host;
  std::wstring Service;  // decimal port number or service name
};

// Fields are separated by ':' or ',' alike; further fields are ignored.
// Nothing when the port field is missing or empty, or is a number outside
// 1 to 65535.
std::optional<TcpPortName> ParseTcpPortName(const std::wstring& name);
