#include "install/RefreshSystemPorts.h"

#include <windows.h>
#include <winspool.h>

#include <vector>

namespace {

// A port added between the size query and the read makes the buffer too
// small; the spooler then says how much it needs now, and the read is tried
// again a few times.
constexpr int kReadAttempts = 4;

}  // namespace

void RefreshSystemPorts(SystemPortList& ports) {
  ports.Clear();
  DWORD needed = 0, count = 0;
  EnumPortsW(nullptr, 2, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer;
  for (int attempt = 0; attempt < kReadAttempts && needed != 0; ++attempt) {
    buffer.assign(needed, 0);
    if (EnumPortsW(nullptr, 2, buffer.data(), needed, &needed, &count)) {
      const auto* info = reinterpret_cast<const PORT_INFO_2W*>(buffer.data());
      for (DWORD i = 0; i < count; ++i)
        ports.Append(info[i].pPortName ? info[i].pPortName : L"", info[i].pMonitorName ? info[i].pMonitorName : L"");
      return;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return;
  }
}
