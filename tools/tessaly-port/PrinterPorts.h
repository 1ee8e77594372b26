#pragma once
// The port library's calls as the tool makes them: listing ports, and one
// open port at a time for identity, status and writes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PortNames.h"
#include "SendProgress.h"
#include "quirnel.h"

// Binds Quirnel.dll (from the program's folder first, as Windows searches).
// False when it or one of its exports is missing.
bool BindToolPortLibrary();

std::vector<int> ListUsbPorts(UsbFilter filter);
UsbPortLists ListUsbPortLists();
std::vector<std::wstring> ListSerialPorts();

class PrinterPort {
 public:
  // name: as the port library takes it.
  explicit PrinterPort(const std::wstring& name);
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  bool IsOpen() const { return handle_ != nullptr; }
  void SetTimeout(std::int32_t milliseconds);
  // The reply to the identity request (at most 64 bytes); nothing when the
  // printer stayed silent.
  std::optional<std::string> AskIdentity();
  std::int32_t Status();
  ChunkResult Write(const std::uint8_t* data, std::int32_t length);

 private:
  PT_HANDLE handle_;
};
