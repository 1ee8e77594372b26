#pragma once
// What a serial port name asks of the line: "COM1:9600,N,8,1,N" is the port,
// baud rate, parity letter, data bits, stop bits and flow-control letter, with
// ':' and ',' alike as separators.
#include <cstdint>
#include <optional>
#include <string>

enum class FlowControl { None, Hardware, Software };

struct SerialLineRequest {
  std::wstring Port;
  std::int32_t Baud = 0;
  wchar_t Parity = 0;  // 0 when the field is empty
  std::int32_t DataBits = 0;
  std::int32_t StopBits = 0;
  FlowControl Flow = FlowControl::None;
};

constexpr std::size_t kSerialNameMinimum = 15;

// Nothing for names shorter than 15 characters. Missing fields read as empty
// (numbers 0, parity 0, flow none).
std::optional<SerialLineRequest> ParseSerialName(const std::wstring& name);

// The texts handed to the device open and to BuildCommDCBW, each limited to
// room for 50 characters with its terminator; nothing when a text does not fit
// (or, for the definition, when there is no parity letter to put in it).
std::optional<std::wstring> SerialDevicePath(const SerialLineRequest& line);
std::optional<std::wstring> SerialDefinition(const SerialLineRequest& line);

// The DCB flow-control flags each flow-control choice sets.
struct FlowFlags {
  bool OutxCtsFlow;
  bool OutX;
  bool InX;
  std::uint32_t RtsControl;  // RTS_CONTROL_DISABLE 0, RTS_CONTROL_HANDSHAKE 2
};
FlowFlags FlowFlagsFor(FlowControl flow);
