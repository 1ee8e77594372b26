#pragma once
// Helpers for values read from private-profile files.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The room the profile functions are first given for a value, and the size of
// the fixed records that still hold names (ports, page settings).
constexpr std::size_t kProfileChars = 260;

// A whole text through read(buffer, size), which behaves as the profile
// functions do: it writes what fits and returns how many characters, size - 1
// for a value that was cut and size - 2 for a section. A text that comes that
// close to the room may have been cut, so it is read again with twice the room
// until it leaves more.
template <typename Read>
std::wstring ReadWholeProfileText(Read read) {
  std::wstring buffer(kProfileChars, L'\0');
  for (;;) {
    const std::size_t n = read(buffer.data(), buffer.size());
    if (n + 2 < buffer.size()) {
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

// One section's keys as GetPrivateProfileSectionW lists them ("key=value",
// each ended by a NUL), looked up as GetPrivateProfileStringW looks a key up:
// the name in any letter case, the first of a repeated key, a line without
// '=' as no value (a later line of that name does not count), and a value in
// matching quotes without them.
class ProfileSection {
 public:
  ProfileSection() = default;
  explicit ProfileSection(const std::wstring& lines);
  std::wstring Value(const std::wstring& key, const std::wstring& def) const;

 private:
  std::vector<std::pair<std::wstring, std::optional<std::wstring>>> entries_;
};

// A value as GetPrivateProfileStringW gives it: without one pair of matching
// single or double quotes around it.
std::wstring WithoutQuotes(const std::wstring& value);

// Decimal string-to-integer as the C runtime's _wtoi reads it: leading white
// space, an optional sign, digits up to the first non-digit; no digits give 0.
// Values beyond the 32-bit range stop at its ends.
int ParseProfileInt(const std::wstring& text);
