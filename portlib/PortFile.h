#pragma once
// "FILE:" and a path: a file created empty at open, written synchronously.
#include "CPort.h"

class CPortFile : public CPort {
 public:
  CPortFile() : CPort(PortKindFile) {}
  ~CPortFile() override { ClosePort(); }

  void RefreshStatus() override;
  std::int32_t OpenPort(const std::wstring& name) override;
  std::int32_t ClosePort() override;
  std::int32_t WriteToPort(const std::uint8_t* data, std::int32_t length) override;
  std::uint32_t ReadFromPort(std::uint8_t* buffer, std::int32_t length) override;
  std::optional<std::wstring> ListPorts(const std::wstring& filter) override;
};
