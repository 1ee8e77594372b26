#include "TcpPortName.h"

std::optional<TcpPortName> ParseTcpPortName(const std::wstring& name) {
  const std::size_t first = name.find_first_of(L":,");
  if (first == std::wstring::npos) return std::nullopt;
  const std::size_t second = name.find_first_of(L":,", first + 1);
  TcpPortName parsed{name.substr(0, first),
                     name.substr(first + 1, second == std::wstring::npos ? std::wstring::npos : second - first - 1)};
  if (parsed.Service.empty()) return std::nullopt;
  return parsed;
}
