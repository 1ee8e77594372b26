#include "PortParallel.h"

#include "PortKinds.h"
#include "PortRules.h"
#include "SyncDevice.h"

namespace {
constexpr DWORD kParallelQueryInformation = 0x160004;  // IOCTL_PAR_QUERY_INFORMATION
constexpr BYTE kParallelQuery = 0x4C;
}  // namespace

void CPortParallel::RefreshStatus() {
  BYTE query = kParallelQuery;
  BYTE answer[10] = {};
  DWORD returned = 0;
  const bool answered = Open && DeviceIoControl(Device, kParallelQueryInformation, &query, sizeof(query), answer,
                                                sizeof(answer), &returned, nullptr);
  Status = ParallelStatusFromByte(answered ? std::optional<std::uint8_t>(answer[0]) : std::nullopt);
}

// A parallel port is a device: a name that is not one, or a device that is
// not there, must not leave a new file behind.
std::int32_t CPortParallel::OpenPort(const std::wstring& name) {
  if (!IsParallelDeviceName(name)) return 0;
  return SyncAdopt(*this, CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

std::int32_t CPortParallel::ClosePort() { return SyncClose(*this); }

std::int32_t CPortParallel::WriteToPort(const std::uint8_t* data, std::int32_t length) { return SyncWrite(*this, data, length); }

std::uint32_t CPortParallel::ReadFromPort(std::uint8_t* buffer, std::int32_t length) {
  return SyncRead(*this, buffer, length);
}

std::optional<std::wstring> CPortParallel::ListPorts(const std::wstring& /*filter*/) { return std::nullopt; }

std::unique_ptr<CPort> MakePortParallel() { return std::make_unique<CPortParallel>(); }
