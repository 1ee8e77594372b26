#pragma once
// Which spooler ports the port page lists, and the checks of a network port
// the user asks for.
#include <string>
#include <vector>

#include "install/SystemPort.h"

// Names of the ports of one class (every port for PortClassAll), in list order.
std::vector<std::wstring> PortNamesOfClass(const SystemPort* head, int portClass);

// Whether a port of the list is named exactly text (case-sensitive).
bool IsKnownPortName(const SystemPort* head, const std::wstring& text);

// Four dot-separated decimal fields of 1 to 3 digits, each 0 to 255.
bool IsCompleteIPv4Address(const std::wstring& text);
