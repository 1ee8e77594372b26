#pragma once
// The abstract port every port kind implements (serial, parallel, USB, TCP,
// file). The exports reach a port only through these six operations; each kind
// parses its own name syntax in OpenPort. This header includes no Windows
// header so that the export rules build and test natively: the device is kept
// as a pointer-sized value (a HANDLE, or a SOCKET for the TCP kind) and the
// window as the STRICT HWND type.
#include <cstdint>
#include <optional>
#include <string>

#include "ReceiveBuffer.h"
#include "quirnel.h"

// Kind codes of the port classes; only PT_ConfigPorts looks at them.
enum PortKindCode : std::int32_t {
  PortKindSerial = 0,
  PortKindParallel = 1,
  PortKindUSB = 2,
  PortKindEthernet = 2,
  PortKindFile = 4,
};

constexpr std::int32_t kDefaultTimeout = 1000;
constexpr std::uint32_t kReceiveBufferSize = 4096;


class CPort {
 public:
  explicit CPort(std::int32_t kind) : Kind(kind) {}
  virtual ~CPort() = default;
  CPort(const CPort&) = delete;
  CPort& operator=(const CPort&) = delete;

  // Re-reads the device state into Status.
  virtual void RefreshStatus() = 0;
  // name: the whole name given to PT_OpenPort. 1 when open and ready, else 0.
  virtual std::int32_t OpenPort(const std::wstring& name) = 0;
  // Releases the device, threads and events; nothing when not open. Returns 1.
  virtual std::int32_t ClosePort() = 0;
  // data stays the caller's: a port copies what it keeps beyond the call.
  // Returns the bytes written; for the threaded kinds minus length when the
  // write did not end within Timeout; 0 on failure.
  virtual std::int32_t WriteToPort(const std::uint8_t* data, std::int32_t length) = 0;
  // Copies at most length (> 0) received bytes into buffer; 0 when nothing came.
  virtual std::uint32_t ReadFromPort(std::uint8_t* buffer, std::int32_t length) = 0;
  // The ports of this kind present on the machine, or nothing. Only USB uses filter.
  virtual std::optional<std::wstring> ListPorts(const std::wstring& filter) = 0;
  // Window has just been set or cleared (PT_SetHWND).
  virtual void WindowChanged() {}

  void* Device = nullptr;
  HWND__* Window = nullptr;
  std::int32_t Kind;
  std::int32_t Open = 0;
  std::int32_t Timeout = kDefaultTimeout;
  std::int32_t Status = PT_STATUS_UNKNOWN;
  std::uint32_t ReceivedTotal = 0;
  ReceiveBuffer<kReceiveBufferSize> Received;
};
