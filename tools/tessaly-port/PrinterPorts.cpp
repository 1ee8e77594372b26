/*
 * Thin wrappers over the bound port library, each call going through PortLibrary's function
 * pointers. Port lists are fetched into a growing buffer and parsed into numbers or names.
 * PrinterPort owns one open handle and closes it when destroyed.
 */
#include "PrinterPorts.h"

#include "catalog/SplitString.h"
#include "detect/DetectionList.h"
#include "detect/PortLibrary.h"

namespace {

constexpr std::uint8_t kIdentityRequest[] = {0x1D, 0x49, 0x41};  // GS I 'A'

// The whole list of one kind, however long: the buffer grows while the
// library says the list does not fit.
std::wstring PortList(PFN_PT_GetPorts list, std::uint32_t kind) {
  // The capacity grows fourfold from 256 to 1048576, which is seven tries; any result other than
  // too-long ends the loop with an empty list.
  for (std::uint32_t capacity = 256; capacity <= (1u << 20); capacity *= 4) {
    std::wstring buffer(capacity, L'\0');
    const std::int32_t result = list(kind, buffer.data(), capacity);
    // c_str cuts the string at its first zero, dropping the unused tail of the buffer.
    if (result == PT_LIST_COPIED) return buffer.c_str();
    if (result != PT_LIST_TOO_LONG) break;
  }
  return L"";
}

}  // namespace

bool BindToolPortLibrary() {
  BindPortLibrary();
  // The library also needs PT_PortStatus bound, not just whatever PortLibraryUsable checks.
  return PortLibraryUsable() && PortLibrary.PT_PortStatus;
}

std::vector<int> ListUsbPorts(UsbFilter filter) {
  const PFN_PT_GetPorts list = filter == UsbFilter::First ? PortLibrary.PT_GetPorts : PortLibrary.PT_GetPorts2;
  return UsbPortNumbers(PortList(list, PT_LIST_USB));
}

UsbPortLists ListUsbPortLists() { return {ListUsbPorts(UsbFilter::First), ListUsbPorts(UsbFilter::Second)}; }

std::vector<std::wstring> ListSerialPorts() {
  std::vector<std::wstring> names;
  // The serial list is comma separated, and empty pieces, such as one after a trailing comma, are
  // dropped.
  for (std::wstring& name : SplitString(PortList(PortLibrary.PT_GetPorts, PT_LIST_SERIAL), L',')) {
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

PrinterPort::PrinterPort(const std::wstring& name) : handle_(PortLibrary.PT_OpenPort(name.c_str())) {}

PrinterPort::~PrinterPort() {
  if (handle_) PortLibrary.PT_ClosePort(handle_);
}

void PrinterPort::SetTimeout(std::int32_t milliseconds) { PortLibrary.PT_SetTimeout(handle_, milliseconds); }

std::optional<std::string> PrinterPort::AskIdentity() {
  std::int32_t written = sizeof kIdentityRequest;
  std::uint8_t reply[kReplyBytes] = {};
  std::int32_t read = sizeof reply;
  const std::uint32_t io = PortLibrary.PT_IO(handle_, kIdentityRequest, &written, reply, &read);
  // The result must be exactly the written and read-data flags with at least one byte back; read
  // goes in as the buffer size and is then taken as the reply length.
  if (io != (PT_IO_WRITTEN | PT_IO_READ_DATA) || read <= 0) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(reply), static_cast<std::size_t>(read));
}

std::int32_t PrinterPort::Status() { return PortLibrary.PT_PortStatus(handle_); }

ChunkResult PrinterPort::Write(const std::uint8_t* data, std::int32_t length) {
  std::int32_t written = length;
  // written goes in as the chunk length, and ReadChunkResult compares what comes back with that
  // length.
  const std::uint32_t io = PortLibrary.PT_IO(handle_, data, &written, nullptr, nullptr);
  return ReadChunkResult(io, written, length);
}
