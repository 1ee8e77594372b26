/*
 * Splits a text of double-quoted values joined by single spaces and fails on anything else between
 * them; an empty text gives an empty list.
 */
#include "ActionData.h"

std::optional<std::vector<std::wstring>> SplitActionData(const std::wstring& data) {
  std::vector<std::wstring> values;
  std::size_t at = 0;
  while (at < data.size()) {
    if (!values.empty()) {
      if (data[at] != L' ') return std::nullopt;
      ++at;
    }
    if (at >= data.size() || data[at] != L'"') return std::nullopt;
    // The next quote closes the value, so "a" "b c" gives a and b c.
    const std::size_t close = data.find(L'"', at + 1);
    if (close == std::wstring::npos) return std::nullopt;
    values.push_back(data.substr(at + 1, close - at - 1));
    at = close + 1;
  }
  return values;
}
