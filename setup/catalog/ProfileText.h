#pragma once
// Helpers for values read from private-profile files.
#include <cstddef>
#include <string>

// The room the profile functions are first given for a value, and the size of
// the fixed records that still hold names (ports, page settings).
constexpr std::size_t kProfileChars = 260;

// A whole value through read(buffer, size), which behaves as
// GetPrivateProfileStringW: it writes at most size - 1 characters and returns
// how many. A value that fills the room may have been cut, so it is read again
// with twice the room until it no longer fills it.
template <typename Read>
std::wstring ReadWholeProfileValue(Read read) {
  std::wstring buffer(kProfileChars, L'\0');
  for (;;) {
    const std::size_t n = read(buffer.data(), buffer.size());
    if (n + 1 < buffer.size()) {
      buffer.resize(n);
      return buffer;
    }
    buffer.assign(buffer.size() * 2, L'\0');
  }
}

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
