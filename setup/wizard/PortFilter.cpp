#include "PortFilter.h"

#include "catalog/SplitString.h"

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

bool IsCompleteIPv4Address(const std::wstring& text) {
  const std::vector<std::wstring> fields = SplitString(text, L'.');
  if (fields.size() != 4) return false;
  for (const std::wstring& field : fields) {
    if (field.empty() || field.size() > 3) return false;
    int value = 0;
    for (wchar_t c : field) {
      if (c < L'0' || c > L'9') return false;
      value = value * 10 + (c - L'0');
    }
    if (value > 255) return false;
  }
  return true;
}
