#include "install/RefreshSystemPorts.h"

#include <windows.h>
#include <winspool.h>

#include <vector>

namespace {

std::wstring FromAnsi(const char* text) {
  if (!text || !*text) return L"";
  const int n = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, nullptr, 0);
  if (n <= 1) return L"";
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, out.data(), n);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

}  // namespace

void RefreshSystemPorts(SystemPortList& ports) {
  ports.Clear();
  DWORD needed = 0, count = 0;
  EnumPortsW(nullptr, 2, nullptr, 0, &needed, &count);
  if (needed == 0) return;
  // The wide query sizes the buffer that the ANSI query fills.
  std::vector<BYTE> buffer(needed + 1, 0);
  if (!EnumPortsA(nullptr, 2, buffer.data(), needed, &needed, &count)) return;
  const auto* info = reinterpret_cast<const PORT_INFO_2A*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) {
    ports.Append(FromAnsi(info[i].pPortName), FromAnsi(info[i].pMonitorName));
  }
}
