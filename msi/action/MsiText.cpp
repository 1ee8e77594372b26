/*
 * Wraps each bracket or brace as [\c]; e.g. a]b becomes a[\]]b, so it is shown literally.
 */
#include "MsiText.h"

std::wstring LiteralTemplate(const std::wstring& text) {
  std::wstring escaped;
  escaped.reserve(text.size());
  for (const wchar_t c : text) {
    if (c == L'[' || c == L']' || c == L'{' || c == L'}')
      escaped += std::wstring(L"[\\") + c + L"]";
    else
      escaped += c;
  }
  return escaped;
}
