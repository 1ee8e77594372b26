#include "TcpPortName.h"

namespace {

constexpr unsigned long kHighestPort = 65535;

// A service given as digits is a port number; the resolver would pass a number
// beyond 65535 on cut to 16 bits (65536 + 9100 reaching 9100).
bool IsPortNumberInRange(const std::wstring& service) {
  unsigned long value = 0;
  for (wchar_t c : service) {
    value = value * 10 + static_cast<unsigned long>(c - L'0');
    if (value > kHighestPort) return false;
  }
  return value != 0;
}

bool AllDigits(const std::wstring& text) {
  for (wchar_t c : text)
    if (c < L'0' || c > L'9') return false;
  return true;
}

}  // namespace

std::optional<TcpPortName> ParseTcpPortName(const std::wstring& name) {
  const std::size_t first = name.find_first_of(L":,");
  if (first == std::wstring::npos) return std::nullopt;
  const std::size_t second = name.find_first_of(L":,", first + 1);
  TcpPortName parsed{name.substr(0, first),
                     name.substr(first + 1, second == std::wstring::npos ? std::wstring::npos : second - first - 1)};
  if (parsed.Service.empty()) return std::nullopt;
  if (AllDigits(parsed.Service) && !IsPortNumberInRange(parsed.Service)) return std::nullopt;
  return parsed;
}
