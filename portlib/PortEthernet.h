#pragma once
// A printer on the network: a TCP connection with overlapped sends (see
// PortWriter) and an overlapped receive kept pending by the reader thread.
#include <winsock2.h>
#include <windows.h>

#include <atomic>

#include "CPort.h"
#include "PortWorkers.h"

class CPortEthernet : public CPort {
 public:
  CPortEthernet();
  ~CPortEthernet() override;

  void RefreshStatus() override;
  std::int32_t OpenPort(const std::wstring& name) override;
  std::int32_t ClosePort() override;
  std::int32_t WriteToPort(WriteData data, std::int32_t length) override;
  std::uint32_t ReadFromPort(std::uint8_t* buffer, std::int32_t length) override;
  std::optional<std::wstring> ListPorts(const std::wstring& filter) override;

  PortWorkers Workers;
  // Set by the reader whenever it has added to the receive buffer, and when
  // the printer has closed the connection (PeerClosed).
  HANDLE ArrivedEvent = nullptr;
  std::atomic<bool> PeerClosed{false};

 private:
  SOCKET Socket() const { return Device ? reinterpret_cast<SOCKET>(Device) : INVALID_SOCKET; }
  bool Connect(const std::wstring& name);
  static DWORD WINAPI ReaderMain(void* param);
  void RunReader();
  bool ArmReceive(OverlappedRecord& record, WSABUF& chunk);
};
