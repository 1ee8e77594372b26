/*
 * Maps a port name to the kind of port object that opens it, and maps a PT_GetPorts kind number to
 * a kind and its USB filter. Nothing here opens a device.
 */
#include "PortKind.h"

#include <iterator>

std::optional<PortChoice> ChoosePortKind(const std::wstring& name) {
  // A path may hold any of the other markers ("FILE:C:\\COMMON\\out.prn").
  if (name.compare(0, 5, L"FILE:") == 0) return PortChoice::File;
  struct Rule {
    const wchar_t* marker;
    PortChoice choice;
  };
  static constexpr Rule kRules[] = {
      {L"COM", PortChoice::Serial}, {L"LPT", PortChoice::Parallel}, {L"USB", PortChoice::USB},
      {L"FILE:", PortChoice::File}, {L".", PortChoice::Ethernet},
  };
  // The first marker found anywhere in the name wins, so a name holding both "USB" and "." is USB.
  for (const Rule& rule : kRules) {
    if (name.find(rule.marker) != std::wstring::npos) return rule.choice;
  }
  return std::nullopt;
}

std::optional<PortChoice> ListKindChoice(std::uint32_t kind) {
  static constexpr PortChoice kByKind[] = {PortChoice::USB, PortChoice::Serial, PortChoice::Parallel,
                                           PortChoice::Ethernet};
  // The table index is the kind number, so kind 3 gives Ethernet and kind 4 or more gives nothing.
  if (kind >= std::size(kByKind)) return std::nullopt;
  return kByKind[kind];
}

std::wstring ListFilter(PortChoice choice, ListCall call) {
  // Only USB listing is filtered. The two calls pass different device filters.
  if (choice != PortChoice::USB) return L"";
  return call == ListCall::GetPorts ? L"vid_0483&pid_5720" : L"vid_0fe6&pid_811e";
}
