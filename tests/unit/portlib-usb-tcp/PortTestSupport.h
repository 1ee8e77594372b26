#pragma once
// Small helpers over the port library's exports for the Wine tests.
#include <windows.h>

#include <string>

#include "quirnel.h"

namespace porttest {

const std::string kIdentityRequest = "\x1d\x49\x41";

// PT_GetPorts or PT_GetPorts2 into a 260-character buffer: result and text.
struct PortList {
  int32_t result;
  std::wstring text;
};
inline PortList ListPorts(decltype(&PT_GetPorts) call, uint32_t kind) {
  wchar_t buffer[260] = {};
  const int32_t result = call(kind, buffer, 260);
  return {result, buffer};
}

// PT_IO with a write (when data is not empty) and a read of capacity bytes.
struct Exchange {
  uint32_t result;
  int32_t written;
  std::string read;
  DWORD milliseconds;
};
inline Exchange Io(PT_HANDLE port, const std::string& data, int32_t capacity) {
  Exchange out{};
  std::string buffer(static_cast<size_t>(capacity > 0 ? capacity : 1), '\0');
  out.written = static_cast<int32_t>(data.size());
  int32_t read = capacity;
  const DWORD start = GetTickCount();
  out.result = PT_IO(port, data.empty() ? nullptr : reinterpret_cast<const uint8_t*>(data.data()), &out.written,
                     capacity ? reinterpret_cast<uint8_t*>(buffer.data()) : nullptr, &read);
  out.milliseconds = GetTickCount() - start;
  out.read = buffer.substr(0, static_cast<size_t>(read > 0 ? read : 0));
  return out;
}

}  // namespace porttest
