#pragma once
// The bookkeeping of a network sweep: which connection attempts to start so
// that no more than a bound are in flight, and which to give up once their
// time is over. The caller owns the sockets and the clock.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "AddressRange.h"

class ConnectSweep {
 public:
  ConnectSweep(const AddressRange& range, std::size_t maxInFlight, std::uint64_t timeoutMs);

  // The addresses to try now, each given until now + timeout.
  std::vector<std::uint32_t> Start(std::uint64_t now);
  // An attempt ended: it connected, or it was refused or could not start.
  void Finished(std::uint32_t address, bool accepted);
  // The attempts whose time is over; they count as finished, not accepted.
  std::vector<std::uint32_t> Expire(std::uint64_t now);

  bool Done() const { return next_ > range_.Last && inFlight_.empty(); }
  std::size_t InFlight() const { return inFlight_.size(); }
  // In address order.
  std::vector<std::uint32_t> Accepted() const;

 private:
  struct Attempt {
    std::uint32_t Address;
    std::uint64_t Deadline;
  };
  AddressRange range_;
  std::size_t maxInFlight_;
  std::uint64_t timeoutMs_;
  std::uint64_t next_;
  std::vector<Attempt> inFlight_;
  std::vector<std::uint32_t> accepted_;
};
