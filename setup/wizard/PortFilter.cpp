/*
 * Searches the linked list of system ports by class or by exact name, and formats a packed IPv4
 * address.
 */
#include "PortFilter.h"

std::vector<std::wstring> PortNamesOfClass(const SystemPort* head, int portClass) {
  std::vector<std::wstring> names;
  for (const SystemPort* port = head; port; port = port->Next)
    if (portClass == PortClassAll || port->Class == portClass) names.emplace_back(port->Name);
  return names;
}

bool IsKnownPortName(const SystemPort* head, const std::wstring& text) {
  for (const SystemPort* port = head; port; port = port->Next)
    if (text == port->Name) return true;
  return false;
}

// For example 0xC0A80164, the default address, gives 192.168.1.100. The top byte needs no mask
// because the value has only 32 bits.
std::wstring DottedAddress(std::uint32_t packed) {
  return std::to_wstring(packed >> 24) + L"." + std::to_wstring((packed >> 16) & 0xFF) + L"." +
         std::to_wstring((packed >> 8) & 0xFF) + L"." + std::to_wstring(packed & 0xFF);
}
