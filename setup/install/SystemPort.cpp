/*
 * Sorts spooler port names into the port page's classes by substring and keeps the ports in a
 * singly linked list. The tail pointer lets Append add at the end, so the list holds ports in the
 * order they were appended, and Clear frees every node.
 */
#include "install/SystemPort.h"

#include <cwctype>

PortClass ClassifyPort(const std::wstring& name) {
  std::wstring upper = name;
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
  const auto has = [&upper](const wchar_t* part) { return upper.find(part) != std::wstring::npos; };
  // The checks run in this order, so a name holding both "COM" and "USB" counts as serial or
  // parallel.
  if (has(L"COM") || has(L"LPT")) return PortClassSerialParallel;
  if (has(L"USB")) return PortClassUsb;
  if (has(L".")) return PortClassNetwork;
  return PortClassOther;
}

void SystemPortList::Clear() {
  while (head_) {
    SystemPort* next = head_->Next;
    delete head_;
    head_ = next;
  }
  tail_ = nullptr;
}

void SystemPortList::Append(const std::wstring& name, const std::wstring& monitor) {
  auto node = new SystemPort;
  CopyCut(node->Name, name);
  CopyCut(node->Monitor, monitor);
  node->Class = ClassifyPort(name);
  if (tail_) tail_->Next = node; else head_ = node;
  tail_ = node;
}
