/*
 * Implements the exports over a registry of open ports and a factory, with no port-specific logic.
 * Every call with a handle first finds the port in the registry, and an unknown handle fails
 * without touching any port. PortIo carries the shared write-then-read rule of PT_IO, and GetPorts
 * builds a throwaway unopened port just to list.
 */
#include "PortLibrary.h"

#include <cstring>

#include "PortRules.h"
#include "PortTrace.h"

PT_HANDLE PortLibrary::OpenPort(const wchar_t* name) {
  // A null name, a name matching no kind, a missing factory kind or a failed open all return null.
  // In each case the holder and its port are destroyed here, before anything is registered.
  if (!name) return nullptr;
  const std::wstring portName = name;
  const std::optional<PortChoice> choice = ChoosePortKind(portName);
  if (!choice) return nullptr;
  auto holder = std::make_unique<PortHolder>();
  holder->Port = factory_(*choice);
  if (!holder->Port || !holder->Port->OpenPort(portName)) return nullptr;
  PortTrace(L"Dravik PT_OpenPort 1");
  PT_HANDLE handle = registry_.AddObject(std::move(holder));
  PortTrace(L"Dravik PT_OpenPort reutrn=%d", handle);
  return handle;
}

bool PortLibrary::ClosePort(PT_HANDLE handle) {
  // The entry leaves the registry before the port is closed, so the handle is dead even while
  // closing runs. The holder and port are destroyed on return.
  std::unique_ptr<PortHolder> holder = registry_.Remove(handle);
  if (!holder) return false;
  holder->Port->ClosePort();
  return true;
}

bool PortLibrary::SetTimeout(PT_HANDLE handle, std::int32_t milliseconds) {
  CPort* port = registry_.Find(handle);
  if (!port) return false;
  port->Timeout = EffectiveTimeout(milliseconds);
  return true;
}

bool PortLibrary::SetWindow(PT_HANDLE handle, HWND__* window) {
  CPort* port = registry_.Find(handle);
  if (!port) return false;
  // The window is stored before WindowChanged so the port sees the new one, or null, when it
  // reacts.
  port->Window = window;
  port->WindowChanged();
  return true;
}

std::uint32_t PortLibrary::IO(PT_HANDLE handle, const std::uint8_t* writeData, std::int32_t* writeLength,
                              std::uint8_t* readBuffer, std::int32_t* readLength) {
  CPort* port = registry_.Find(handle);
  if (!port) {
    // An unknown handle reports zero bytes both ways rather than leaving the caller's counts
    // untouched.
    if (writeLength) *writeLength = 0;
    if (readLength) *readLength = 0;
    return PT_IO_NOTHING;
  }
  return PortIo(*port, writeData, writeLength, readBuffer, readLength);
}

std::uint32_t PortIo(CPort& port, const std::uint8_t* writeData, std::int32_t* writeLength,
                     std::uint8_t* readBuffer, std::int32_t* readLength) {
  std::uint32_t result = PT_IO_NOTHING;
  if (writeData && writeLength) {
    // A negative count fails like a write of nothing. The port copies what
    // it keeps beyond the call (the threaded kinds, a write still going on).
    if (*writeLength < 0) {
      *writeLength = 0;
      return PT_IO_WRITE_FAILED;
    }
    // A write that moves nothing returns failure at once, and the read is skipped.
    const std::int32_t written = port.WriteToPort(writeData, *writeLength);
    *writeLength = written;
    if (written == 0) return PT_IO_WRITE_FAILED;
    result = PT_IO_WRITTEN;
  }
  // A negative capacity asks for nothing, as 0 does.
  if (readBuffer && readLength && *readLength > 0) {
    const std::uint32_t read = port.ReadFromPort(readBuffer, *readLength);
    *readLength = static_cast<std::int32_t>(read);
    // The result adds the write outcome and the read outcome, for example PT_IO_WRITTEN +
    // PT_IO_READ_DATA.
    return result + (read != 0 ? PT_IO_READ_DATA : PT_IO_READ_NONE);
  }
  return result;
}

std::int32_t PortLibrary::PortStatus(PT_HANDLE handle) {
  CPort* port = registry_.Find(handle);
  if (!port) return PT_STATUS_UNKNOWN;
  port->RefreshStatus();
  return port->Status;
}

std::int32_t PortLibrary::GetPorts(std::uint32_t kind, ListCall call, wchar_t* buffer, std::uint32_t capacity) {
  const std::optional<PortChoice> choice = ListKindChoice(kind);
  if (!choice) return PT_LIST_NONE;
  // This is a fresh, unopened object used only for ListPorts and destroyed on return.
  std::unique_ptr<CPort> lister = factory_(*choice);
  if (!lister) return PT_LIST_NONE;
  const std::optional<std::wstring> text = lister->ListPorts(ListFilter(*choice, call));
  if (!text) return PT_LIST_NONE;
  // The copy needs room for the terminator: a 10-character list needs a capacity of at least 11. A
  // null buffer is reported as too long.
  if (!buffer || text->size() >= capacity) return PT_LIST_TOO_LONG;
  std::memcpy(buffer, text->c_str(), (text->size() + 1) * sizeof(wchar_t));
  return PT_LIST_COPIED;
}

CPort* PortLibrary::FindSerial(PT_HANDLE handle) const {
  CPort* port = registry_.Find(handle);
  return port && port->Kind == PortKindSerial ? port : nullptr;
}
