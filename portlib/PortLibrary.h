#pragma once
// What the nine exports do, over the registry and a factory of port objects.
// Exports.cpp holds the one instance with the Windows factory; tests give it
// port doubles.
#include <cstdint>
#include <memory>

#include "CPort.h"
#include "PortKind.h"
#include "PortRegistry.h"

// Makes an unopened port object of a kind, or null when the library has no
// such kind.
using PortFactory = std::unique_ptr<CPort> (*)(PortChoice);

class PortLibrary {
 public:
  explicit PortLibrary(PortFactory factory) : factory_(factory) {}

  PT_HANDLE OpenPort(const wchar_t* name);
  bool ClosePort(PT_HANDLE handle);
  bool SetTimeout(PT_HANDLE handle, std::int32_t milliseconds);
  bool SetWindow(PT_HANDLE handle, HWND__* window);
  std::uint32_t IO(PT_HANDLE handle, const std::uint8_t* writeData, std::int32_t* writeLength,
                   std::uint8_t* readBuffer, std::int32_t* readLength);
  std::int32_t PortStatus(PT_HANDLE handle);
  std::int32_t GetPorts(std::uint32_t kind, ListCall call, wchar_t* buffer, std::uint32_t capacity);
  // The port when the handle is registered and the port is serial, else null.
  CPort* FindSerial(PT_HANDLE handle) const;

  const PortRegistry& Registry() const { return registry_; }

 private:
  PortFactory factory_;
  PortRegistry registry_;
};

// PT_IO on a found port: one optional write, then one optional read.
std::uint32_t PortIo(CPort& port, const std::uint8_t* writeData, std::int32_t* writeLength,
                     std::uint8_t* readBuffer, std::int32_t* readLength);
