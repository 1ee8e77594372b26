#pragma once
// A printer on the network: a TCP connection with overlapped sends (see
// PortWriter); the reader thread keeps an overlapped receive pending while a
// window wants IO_MSG_DATA, and reads receive on the caller's thread otherwise.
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
  std::int32_t WriteToPort(const std::uint8_t* data, std::int32_t length) override;
  std::uint32_t ReadFromPort(std::uint8_t* buffer, std::int32_t length) override;
  std::optional<std::wstring> ListPorts(const std::wstring& filter) override;

  PortWorkers Workers;
  void WindowChanged() override;

  // Set by the reader whenever it has added to the receive buffer or stopped
  // receiving.
  HANDLE ArrivedEvent = nullptr;
  // The printer has closed the connection.
  std::atomic<bool> PeerClosed{false};
  // The reader has a receive pending (only while the port has a window).
  std::atomic<bool> ReceiveArmed{false};
  // WindowChanged tells the reader; the reader answers once it has acted.
  HANDLE WindowChangedEvent = nullptr;
  HANDLE WindowSeenEvent = nullptr;
  // The record of receives made on the caller's thread.
  OverlappedRecord ReadRecord;

 private:
  SOCKET Socket() const { return Device ? reinterpret_cast<SOCKET>(Device) : INVALID_SOCKET; }
  bool Connect(const std::wstring& name);
  static DWORD WINAPI ReaderMain(void* param);
  void RunReader();
  bool ArmReceive(OverlappedRecord& record, WSABUF& chunk);
  bool ReceiveCompleted(OverlappedRecord& record, const std::uint8_t* bytes);
  std::uint32_t ReceiveHere(std::uint8_t* buffer, std::int32_t length, DWORD milliseconds);
  void PrinterClosed();
};
