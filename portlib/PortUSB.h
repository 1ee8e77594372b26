#pragma once
// A USB printer reached through its USB device interface, found by a filter on
// the device path and the printer port number the system gave it.
#include <windows.h>

#include "CPort.h"
#include "PortWorkers.h"

class CPortUSB : public CPort {
 public:
  CPortUSB();
  ~CPortUSB() override;

  void RefreshStatus() override;
  std::int32_t OpenPort(const std::wstring& name) override;
  std::int32_t ClosePort() override;
  std::int32_t WriteToPort(const std::uint8_t* data, std::int32_t length) override;
  std::uint32_t ReadFromPort(std::uint8_t* buffer, std::int32_t length) override;
  std::optional<std::wstring> ListPorts(const std::wstring& filter) override;

  PortWorkers Workers;

 private:
  static DWORD WINAPI ReaderMain(void* param);
  void RunReader();
  bool ArmRead(OverlappedRecord& record, std::uint8_t* chunk);
  void AppendChunk(const std::uint8_t* data, std::uint32_t n);
};
