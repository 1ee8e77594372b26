#pragma once
// Helpers for values read from private-profile files into the installer's
// fixed 260-character records.
#include <cstddef>
#include <string>

constexpr std::size_t kProfileChars = 260;

// Copies text into a fixed buffer, cut so that the terminator always fits.
template <std::size_t N>
void CopyCut(wchar_t (&dst)[N], const std::wstring& text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  for (std::size_t i = 0; i < n; ++i) dst[i] = text[i];
  for (std::size_t i = n; i < N; ++i) dst[i] = L'\0';
}

// Decimal string-to-integer as the C runtime's _wtoi reads it: leading white
// space, an optional sign, digits up to the first non-digit; no digits give 0.
// Values beyond the 32-bit range stop at its ends.
int ParseProfileInt(const std::wstring& text);
