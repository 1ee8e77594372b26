/*
 * Stands in for a real file-kind CPort. Each override either stores its argument in a public field
 * that the test reads afterwards, or returns a value the test set beforehand. The destructor
 * reports its own release through releasedCount.
 */
#pragma once
// A port that records what the export rules ask of it and answers as told.
#include <cstring>
#include <vector>

#include "CPort.h"

class PortDouble : public CPort {
 public:
  PortDouble() : CPort(PortKindFile) {}
  ~PortDouble() override { ++*releasedCount; }

  void RefreshStatus() override { Status = statusAfterRefresh; }
  std::int32_t OpenPort(const std::wstring& name) override {
    openedName = name;
    return opens;
  }
  std::int32_t ClosePort() override {
    Open = 0;
    return 1;
  }
  std::int32_t WriteToPort(const std::uint8_t* data, std::int32_t length) override {
    written.assign(data, data + length);
    // Without a preset result, the write reports every byte as written.
    return writeResult ? *writeResult : length;
  }
  std::uint32_t ReadFromPort(std::uint8_t* buffer, std::int32_t length) override {
    readAsked = length;
    const std::uint32_t n = std::min<std::uint32_t>(static_cast<std::uint32_t>(length), readAnswer.size());
    if (n) std::memcpy(buffer, readAnswer.data(), n);
    return n;
  }
  void WindowChanged() override { ++windowChanges; }
  std::optional<std::wstring> ListPorts(const std::wstring& filter) override {
    if (listedFilter) *listedFilter = filter;
    return list;
  }

  std::int32_t opens = 1;
  std::optional<std::int32_t> writeResult;
  std::vector<std::uint8_t> readAnswer;
  std::optional<std::wstring> list;
  std::int32_t statusAfterRefresh = PT_STATUS_READY;
  std::wstring openedName;
  std::wstring* listedFilter = nullptr;
  std::vector<std::uint8_t> written;
  // Stays -1 until ReadFromPort runs, so a non-negative value shows that a read was tried.
  std::int32_t readAsked = -1;
  int windowChanges = 0;
  // Points at the private counter until a test redirects it, so the destructor always has
  // something to increment.
  int* releasedCount = &ignoredCount;

 private:
  int ignoredCount = 0;
};
