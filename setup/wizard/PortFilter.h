#pragma once
// Which spooler ports the port page lists, and the checks of a network port
// the user asks for.
#include <cstdint>
#include <string>
#include <vector>

#include "install/SystemPort.h"

// Names of the ports of one class (every port for PortClassAll), in list order.
std::vector<std::wstring> PortNamesOfClass(const SystemPort* head, int portClass);

// Whether a port of the list is named exactly text (case-sensitive).
bool IsKnownPortName(const SystemPort* head, const std::wstring& text);

// An IPv4 address packed as the address control keeps it (first field in the
// high byte), in dotted decimal.
std::wstring DottedAddress(std::uint32_t packed);

// The address the port page offers first: private, and never contacted.
constexpr std::uint32_t kDefaultPortAddress = (192u << 24) | (168u << 16) | (1u << 8) | 100u;
