#pragma once
// Which port class a name opens, and which class PT_GetPorts asks for a list.
#include <cstdint>
#include <optional>
#include <string>

enum class PortChoice { Serial, Parallel, USB, File, Ethernet };

// A name that starts with "FILE:" is a file port. Otherwise case-sensitive
// substring tests, first match wins: "COM", "LPT", "USB", "FILE:", ".".
// Nothing when none matches.
std::optional<PortChoice> ChoosePortKind(const std::wstring& name);

// PT_GetPorts kinds: 0 USB, 1 serial, 2 parallel, 3 TCP; nothing above 3.
std::optional<PortChoice> ListKindChoice(std::uint32_t kind);

// USB device filters of PT_GetPorts and PT_GetPorts2; the other kinds get "".
enum class ListCall { GetPorts, GetPorts2 };
std::wstring ListFilter(PortChoice choice, ListCall call);
