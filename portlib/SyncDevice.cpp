/*
 * Blocking write, read, close and adopt on the device handle held in a CPort; each call checks
 * Open first, so a port without a valid handle moves 0 bytes.
 */
#include "SyncDevice.h"

std::int32_t SyncWrite(CPort& port, const std::uint8_t* data, std::int32_t length) {
  DWORD written = 0;
  const bool ok = port.Open && WriteFile(port.Device, data, static_cast<DWORD>(length), &written, nullptr);
  return ok ? static_cast<std::int32_t>(written) : 0;
}

std::uint32_t SyncRead(CPort& port, std::uint8_t* buffer, std::int32_t length) {
  DWORD read = 0;
  if (!port.Open || !ReadFile(port.Device, buffer, static_cast<DWORD>(length), &read, nullptr)) return 0;
  return read;
}

std::int32_t SyncClose(CPort& port) {
  // Closing twice is harmless and still returns 1.
  if (!port.Open) return 1;
  CloseHandle(port.Device);
  port.Device = nullptr;
  port.Open = 0;
  return 1;
}

std::int32_t SyncAdopt(CPort& port, HANDLE device) {
  if (device == INVALID_HANDLE_VALUE) return 0;
  port.Device = device;
  port.Open = 1;
  return 1;
}
