#include "DetectedPrinters.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "catalog/SplitString.h"

std::vector<std::wstring> DetectedEntries(const std::wstring& listText) {
  std::vector<std::wstring> pieces = SplitString(listText, L';');
  pieces.pop_back();
  return pieces;
}

int TestPortNumber(const std::wstring& entry) {
  const std::wstring portName = SplitString(entry, L',')[0];
  if (portName.size() <= 3) return 0;
  // Clamped as a 32-bit long clamps, so both builds read the same number.
  const long value = std::wcstol(portName.c_str() + 3, nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}
