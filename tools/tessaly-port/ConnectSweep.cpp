/*
 * Start hands out the next addresses up to the in-flight bound, Finished and Expire remove
 * attempts, and Done holds once every address has been handed out and none is in flight.
 */
#include "ConnectSweep.h"

#include <algorithm>

ConnectSweep::ConnectSweep(const AddressRange& range, std::size_t maxInFlight, std::uint64_t timeoutMs)
    : range_(range), maxInFlight_(maxInFlight == 0 ? 1 : maxInFlight), timeoutMs_(timeoutMs), next_(range.First) {}

std::vector<std::uint32_t> ConnectSweep::Start(std::uint64_t now) {
  std::vector<std::uint32_t> started;
  while (next_ <= range_.Last && inFlight_.size() < maxInFlight_) {
    const auto address = static_cast<std::uint32_t>(next_++);
    inFlight_.push_back({address, now + timeoutMs_});
    started.push_back(address);
  }
  return started;
}

void ConnectSweep::Finished(std::uint32_t address, bool accepted) {
  const auto attempt =
      std::find_if(inFlight_.begin(), inFlight_.end(), [&](const Attempt& a) { return a.Address == address; });
  // An address that has already expired or was never started is ignored, so a late result after
  // Expire is not counted as accepted.
  if (attempt == inFlight_.end()) return;
  inFlight_.erase(attempt);
  if (accepted) accepted_.push_back(address);
}

std::vector<std::uint32_t> ConnectSweep::Expire(std::uint64_t now) {
  std::vector<std::uint32_t> expired;
  std::erase_if(inFlight_, [&](const Attempt& attempt) {
    // At now equal to Deadline the attempt already counts as expired.
    if (now < attempt.Deadline) return false;
    expired.push_back(attempt.Address);
    return true;
  });
  return expired;
}

std::vector<std::uint32_t> ConnectSweep::Accepted() const {
  std::vector<std::uint32_t> sorted = accepted_;
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}
