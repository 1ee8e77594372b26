/*
 * Splits text at each separator character; the piece after the last separator is always pushed, so
 * n separators give n+1 pieces.
 */
#include "catalog/SplitString.h"

std::vector<std::wstring> SplitString(const std::wstring& text, wchar_t sep) {
  std::vector<std::wstring> pieces;
  std::wstring::size_type start = 0;
  for (;;) {
    const auto at = text.find(sep, start);
    if (at == std::wstring::npos) break;
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}
