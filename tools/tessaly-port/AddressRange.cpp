/*
 * Parses, prints and bounds IPv4 ranges held as 32-bit values with the first octet in the top
 * byte. It also derives one scan range for each local /24 network from the adapter addresses.
 */
#include "AddressRange.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kLoopbackNet = 127u << 24;

}  // namespace

std::optional<std::uint32_t> ParseIPv4(const std::wstring& text) {
  std::uint32_t address = 0;
  std::size_t at = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (at >= text.size() || text[at] != L'.') return std::nullopt;
      ++at;
    }
    std::size_t digits = 0;
    std::uint32_t value = 0;
    // The digits < 4 bound lets a fourth digit in so the check below rejects it and the value
    // cannot keep growing: "0255" reads four digits and fails.
    while (at < text.size() && text[at] >= L'0' && text[at] <= L'9' && digits < 4) {
      value = value * 10 + static_cast<std::uint32_t>(text[at] - L'0');
      ++at;
      ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255) return std::nullopt;
    address = (address << 8) | value;
  }
  // Any text after the fourth part, such as a port or a fifth part, makes the whole text invalid.
  if (at != text.size()) return std::nullopt;
  return address;
}

std::wstring IPv4Text(std::uint32_t address) {
  return std::to_wstring(address >> 24) + L"." + std::to_wstring((address >> 16) & 0xFF) + L"." +
         std::to_wstring((address >> 8) & 0xFF) + L"." + std::to_wstring(address & 0xFF);
}

ParsedRange ParseAddressRange(const std::wstring& from, const std::wstring& to) {
  const auto first = ParseIPv4(from);
  if (!first) return {std::nullopt, L"'" + from + L"' is not an IPv4 address"};
  const auto last = ParseIPv4(to);
  if (!last) return {std::nullopt, L"'" + to + L"' is not an IPv4 address"};
  if (*last < *first) return {std::nullopt, L"the range " + from + L" to " + to + L" is reversed"};
  if (*last - *first >= kMaxRangeAddresses)
    return {std::nullopt, L"the range " + from + L" to " + to + L" holds more than 256 addresses"};
  return {AddressRange{*first, *last}, L""};
}

std::vector<AddressRange> LocalRanges(const std::vector<std::uint32_t>& adapterAddresses) {
  std::vector<AddressRange> ranges;
  for (const std::uint32_t address : adapterAddresses) {
    if ((address & 0xFF000000u) == kLoopbackNet) continue;
    const std::uint32_t net = address & 0xFFFFFF00u;
    const AddressRange range{net + 1, net + 254};
    // Two adapters on one /24 share First, so that network is scanned once.
    if (std::none_of(ranges.begin(), ranges.end(), [&](const AddressRange& r) { return r.First == range.First; }))
      ranges.push_back(range);
  }
  return ranges;
}
