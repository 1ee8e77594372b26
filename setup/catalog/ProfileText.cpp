/*
 * Parses profile text the way the profile functions present it: a section's NUL-ended lines into
 * keys with optional values, quoted values, and _wtoi-style integers.
 */
#include "catalog/ProfileText.h"

#include <climits>

namespace {

bool SameKey(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters are folded, so other letters must match exactly.
    const wchar_t x = a[i] >= L'A' && a[i] <= L'Z' ? a[i] - L'A' + L'a' : a[i];
    const wchar_t y = b[i] >= L'A' && b[i] <= L'Z' ? b[i] - L'A' + L'a' : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

ProfileSection::ProfileSection(const std::wstring& lines) {
  for (std::size_t start = 0; start < lines.size();) {
    std::size_t end = lines.find(L'\0', start);
    // A last line without its NUL is still taken.
    if (end == std::wstring::npos) end = lines.size();
    const std::wstring line = lines.substr(start, end - start);
    const std::size_t equals = line.find(L'=');
    if (equals == std::wstring::npos)
      entries_.emplace_back(line, std::nullopt);
    else
      entries_.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    // Two NULs in a row give an entry with an empty name and no value.
    start = end + 1;
  }
}

std::wstring ProfileSection::Value(const std::wstring& key, const std::wstring& def) const {
  for (const auto& [name, value] : entries_) {
    // The first line of that name decides, even when it has no value and so gives def.
    if (SameKey(name, key)) return value ? WithoutQuotes(*value) : def;
  }
  return def;
}

std::wstring WithoutQuotes(const std::wstring& value) {
  const bool quoted = value.size() > 1 && (value.front() == L'"' || value.front() == L'\'') &&
                      value.back() == value.front();
  return quoted ? value.substr(1, value.size() - 2) : value;
}

int ParseProfileInt(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    // Stopping just past INT_MAX keeps the value from overflowing and still lets "-2147483648"
    // reach INT_MIN.
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  // "99999999999" stops there and gives INT_MAX; "  -12x" gives -12.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}
