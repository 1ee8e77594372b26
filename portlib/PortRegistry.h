#pragma once
// The open ports of the process, in the order they were opened. A handle is
// the address of the holder record that owns one port object. No lock: the
// host calls the exports from one thread at a time.
#include <memory>
#include <vector>

#include "CPort.h"

struct PortHolder {
  std::unique_ptr<CPort> Port;
};

class PortRegistry {
 public:
  // Appends the entry; returns its handle.
  PT_HANDLE AddObject(std::unique_ptr<PortHolder> holder);
  // The port of a registered handle, else null.
  CPort* Find(PT_HANDLE handle) const;
  // Takes the entry out (the entries behind it move up); null when not registered.
  std::unique_ptr<PortHolder> Remove(PT_HANDLE handle);
  std::size_t Size() const { return entries_.size(); }

 private:
  std::vector<std::unique_ptr<PortHolder>>::const_iterator Locate(PT_HANDLE handle) const;
  std::vector<std::unique_ptr<PortHolder>> entries_;
};
