#pragma once
// A COM line with overlapped I/O: the writer thread sends, the reader thread
// keeps a read and a line-event wait pending and fills the receive buffer.
#include <windows.h>

#include "CPort.h"
#include "PortWorkers.h"
#include "SerialLine.h"

class CPortSerial : public CPort {
 public:
  CPortSerial();
  ~CPortSerial() override;

  void RefreshStatus() override;
  std::int32_t OpenPort(const std::wstring& name) override;
  std::int32_t ClosePort() override;
  std::int32_t WriteToPort(const std::uint8_t* data, std::int32_t length) override;
  std::uint32_t ReadFromPort(std::uint8_t* buffer, std::int32_t length) override;
  std::optional<std::wstring> ListPorts(const std::wstring& filter) override;

  // Applies a new baud rate to the open line (PT_ConfigPorts).
  bool SetBaudRate(std::int32_t baud);

  PortWorkers Workers;
  COMMTIMEOUTS LineTimeouts = {};
  DCB LineSettings = {};

 private:
  bool ConfigureLine(const SerialLineRequest& line);
  void ReleaseLine();
  static DWORD WINAPI ReaderMain(void* param);
};
