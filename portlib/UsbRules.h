#pragma once
// How a USB port name, a USB device path and the printer's status byte are read.
#include <cstdint>
#include <optional>
#include <string>

// "USB", the device filter, then optionally ':' and a decimal port number.
struct UsbPortName {
  std::wstring Filter;
  std::int32_t PortNumber = 1;
};

// The filter runs from the fourth character to the first ':' (or the end);
// no ':', no digits after it, or 0 all mean port number 1.
UsbPortName ParseUsbPortName(const std::wstring& name);

// The field after the '#' that follows "PID_" (any case), up to the next '#'.
// Empty when the path has no such field: such a device matches no printer port.
std::wstring InstanceSegment(const std::wstring& devicePath);

// The name CreateFileW opens for a device path: "\\.\" instead of the four
// characters the system puts before every device path.
std::wstring UsbOpenPath(const std::wstring& devicePath);

// Status of a successful status request: 3 when the first byte returned is
// 0x18, 2 for any other byte; nothing returned (or the request failed) is 0.
std::int32_t UsbStatusFromReply(std::optional<std::uint8_t> firstByte);

// Whether a registry key name belongs to the device with this instance segment.
bool NameHasSegment(const std::wstring& keyName, const std::wstring& segment);
