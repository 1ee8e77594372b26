#pragma once
// Which addresses of a range accept a TCP connection on a port: many
// connection attempts at once, each given up after the timeout. The port
// library serves one caller thread at a time and waits five seconds for a
// connection, so the sweep is made here and only the addresses that accept
// are then asked through the library.
#include <cstdint>
#include <vector>

#include "AddressRange.h"
#include "ConnectSweep.h"

// At most this many connection attempts are in flight at once.
constexpr std::size_t kSweepInFlight = 32;

// False when Windows Sockets did not start.
bool StartSockets();
std::vector<std::uint32_t> AcceptingAddresses(const AddressRange& range, std::uint16_t port,
                                              std::uint32_t timeoutMs);
// The IPv4 addresses of this machine's adapters that are up.
std::vector<std::uint32_t> AdapterAddresses();
