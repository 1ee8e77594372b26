/*
 * Declares the LPT port kind, whose device names are checked before open and whose status comes
 * from the parallel status query.
 */
#pragma once
// An LPT device, written and read synchronously.
#include "CPort.h"

class CPortParallel : public CPort {
 public:
  CPortParallel() : CPort(PortKindParallel) {}
  ~CPortParallel() override { ClosePort(); }

  void RefreshStatus() override;
  std::int32_t OpenPort(const std::wstring& name) override;
  std::int32_t ClosePort() override;
  std::int32_t WriteToPort(const std::uint8_t* data, std::int32_t length) override;
  std::uint32_t ReadFromPort(std::uint8_t* buffer, std::int32_t length) override;
  std::optional<std::wstring> ListPorts(const std::wstring& filter) override;
};
