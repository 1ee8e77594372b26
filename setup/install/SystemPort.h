#pragma once
// The spooler's ports as the port page shows them, classified by name.
#include <cstdint>
#include <string>

#include "catalog/ProfileText.h"

enum PortClass : std::int32_t {
  PortClassSerialParallel = 0,
  PortClassUsb = 1,
  PortClassNetwork = 2,
  PortClassOther = 3,
  PortClassAll = 4,  // a filter only, never stored in a node
};

PortClass ClassifyPort(const std::wstring& name);

struct SystemPort {
  wchar_t Name[kProfileChars] = {};
  wchar_t Monitor[kProfileChars] = {};
  std::int32_t Class = PortClassOther;
  SystemPort* Next = nullptr;
};

// Owns the nodes in the spooler's order; rebuilt whole, never patched.
class SystemPortList {
 public:
  constexpr SystemPortList() = default;
  SystemPortList(const SystemPortList&) = delete;
  SystemPortList& operator=(const SystemPortList&) = delete;
  ~SystemPortList() { Clear(); }

  const SystemPort* Head() const { return head_; }
  void Clear();
  // Names longer than 259 characters are cut.
  void Append(const std::wstring& name, const std::wstring& monitor);

 private:
  SystemPort* head_ = nullptr;
  SystemPort* tail_ = nullptr;
};
