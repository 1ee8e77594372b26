#include "PortRegistry.h"

#include <algorithm>

#include "PortTrace.h"

// A counter turned into a pointer-sized handle means a closed port's handle never matches a later
// entry, whatever address the new port gets.
PT_HANDLE PortRegistry::AddObject(std::unique_ptr<PortHolder> holder) {
  // From 1 on, so never null; a 32-bit host would need four thousand million
  // opens to see a number again.
  PT_HANDLE handle = reinterpret_cast<PT_HANDLE>(++lastHandle_);
  holder->Handle = handle;
  entries_.push_back(std::move(holder));
  PortTrace(L"Dravik AddObject ~2");
  return handle;
}

std::vector<std::unique_ptr<PortHolder>>::const_iterator PortRegistry::Locate(PT_HANDLE handle) const {
  return std::find_if(entries_.begin(), entries_.end(),
                      [handle](const std::unique_ptr<PortHolder>& entry) { return entry->Handle == handle; });
}

CPort* PortRegistry::Find(PT_HANDLE handle) const {
  auto it = Locate(handle);
  return it == entries_.end() ? nullptr : (*it)->Port.get();
}

std::unique_ptr<PortHolder> PortRegistry::Remove(PT_HANDLE handle) {
  auto it = Locate(handle);
  if (it == entries_.end()) return nullptr;
  // Locate yields a const_iterator, so the index recovers a mutable element to move from. The
  // now-empty slot is then erased.
  std::unique_ptr<PortHolder> holder = std::move(entries_[it - entries_.begin()]);
  entries_.erase(it);
  return holder;
}
