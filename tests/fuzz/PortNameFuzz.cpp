// Port names as any host of the port library and the spooler's port list give
// them: the kind a name opens, serial line settings, USB names and device
// paths, TCP host and port, the installer's port classes, and port lists.
#include <algorithm>
#include <climits>
#include <cwchar>

#include "FuzzInput.h"
#include "PortDouble.h"
#include "PortKind.h"
#include "PortLibrary.h"
#include "PortRules.h"
#include "SerialLine.h"
#include "TcpPortName.h"
#include "UsbRules.h"
#include "install/SystemPort.h"

namespace {

void SerialName(const std::wstring& name) {
  const std::optional<SerialLineRequest> line = ParseSerialName(name);
  if (!line) return;
  for (const std::optional<std::wstring>& text : {SerialDevicePath(*line), SerialDefinition(*line)}) {
    FuzzCheck(!text || text->size() < 50, "device texts fit 50 characters with their terminator");
  }
  FlowFlagsFor(line->Flow);
}

// The port number as the Windows build reads it, where long has 32 bits:
// beyond the range it stops at the ends.
std::int32_t WindowsPortNumber(const std::wstring& name) {
  const std::size_t colon = name.size() > 3 ? name.find(L':', 3) : std::wstring::npos;
  if (colon == std::wstring::npos) return 1;
  const long long number = std::wcstoll(name.c_str() + colon + 1, nullptr, 10);
  if (number == 0) return 1;
  return static_cast<std::int32_t>(std::clamp<long long>(number, INT32_MIN, INT32_MAX));
}

void UsbName(const std::wstring& name, const std::wstring& other) {
  FuzzCheck(ParseUsbPortName(name).PortNumber == WindowsPortNumber(name), "a USB port number reads the same in both builds");
  const std::wstring segment = InstanceSegment(name);
  NameHasSegment(other, segment);
  UsbOpenPath(name);
}

// A list text handed back in a caller's buffer of any size, with a guard behind it.
void ListIntoBuffer(const std::wstring& entries, std::uint32_t capacity) {
  PortListText list;
  for (const std::wstring& entry : {entries, entries, entries}) list.Append(entry);
  FuzzCheck(list.Text().size() < PortListText::kRoom, "a list fits its room");
  static std::optional<std::wstring> listed;
  listed = list.Text();
  PortLibrary library([](PortChoice) -> std::unique_ptr<CPort> {
    auto port = std::make_unique<PortDouble>();
    port->list = listed;
    return port;
  });
  std::vector<wchar_t> buffer(capacity + 1, L'#');
  const std::int32_t result = library.GetPorts(capacity % 5, ListCall::GetPorts, buffer.data(), capacity);
  FuzzCheck(buffer[capacity] == L'#', "nothing is written past the caller's buffer");
  if (result == PT_LIST_COPIED) FuzzCheck(listed == std::wstring(buffer.data(), listed->size()) && buffer[listed->size()] == L'\0', "the list is copied whole");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint32_t capacity = input.Byte() * 2u;
  const std::wstring name = input.Line();
  const std::wstring other = input.Rest();
  ChoosePortKind(name);
  SerialName(name);
  UsbName(name, other);
  if (const std::optional<TcpPortName> tcp = ParseTcpPortName(name)) FuzzCheck(!tcp->Service.empty(), "a TCP port names its port");
  ClassifyPort(name);
  SystemPortList ports;
  ports.Append(name, other);
  FuzzCheck(ports.Head()->Name[kProfileChars - 1] == L'\0', "a port name keeps its terminator");
  ListIntoBuffer(name, capacity);
  return 0;
}
