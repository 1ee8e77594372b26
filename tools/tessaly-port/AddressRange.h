#pragma once
// IPv4 address ranges for network discovery, in host byte order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr std::uint32_t kMaxRangeAddresses = 256;

// "A.B.C.D" with four decimal parts of 0 to 255 and nothing else.
std::optional<std::uint32_t> ParseIPv4(const std::wstring& text);
std::wstring IPv4Text(std::uint32_t address);

struct AddressRange {
  std::uint32_t First = 0;
  std::uint32_t Last = 0;
  std::uint32_t Count() const { return Last - First + 1; }
};

// A range from two address texts; Error says why it is not usable (not an
// address, reversed, more than 256 addresses).
struct ParsedRange {
  std::optional<AddressRange> Range;
  std::wstring Error;
};
ParsedRange ParseAddressRange(const std::wstring& from, const std::wstring& to);

// The host addresses .1 to .254 of the /24 of every adapter address, each /24
// once, loopback addresses left out.
std::vector<AddressRange> LocalRanges(const std::vector<std::uint32_t>& adapterAddresses);
