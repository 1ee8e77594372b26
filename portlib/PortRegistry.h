#pragma once
// The open ports of the process, in the order they were opened. A handle is
// a number drawn from a counter, never an address: a handle kept after its
// port closed must not reach a port opened later in the same memory. No lock:
// the host calls the exports from one thread at a time.
#include <cstdint>
#include <memory>
#include <vector>

#include "CPort.h"

struct PortHolder {
  std::unique_ptr<CPort> Port;
  PT_HANDLE Handle = nullptr;
};

class PortRegistry {
 public:
  // Appends the entry under a handle no entry has had before; returns it.
  PT_HANDLE AddObject(std::unique_ptr<PortHolder> holder);
  // The port of a registered handle, else null.
  CPort* Find(PT_HANDLE handle) const;
  // Takes the entry out (the entries behind it move up); null when not registered.
  std::unique_ptr<PortHolder> Remove(PT_HANDLE handle);
  std::size_t Size() const { return entries_.size(); }

 private:
  std::vector<std::unique_ptr<PortHolder>>::const_iterator Locate(PT_HANDLE handle) const;
  std::vector<std::unique_ptr<PortHolder>> entries_;
  std::uintptr_t lastHandle_ = 0;
};
