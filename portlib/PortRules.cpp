#include "PortRules.h"

#include "CPort.h"

namespace {
constexpr std::uint32_t kCtsOn = 0x10;  // MS_CTS_ON
constexpr std::uint32_t kDsrOn = 0x20;  // MS_DSR_ON
constexpr std::uint8_t kParallelPowerOff = 0x10;
constexpr std::uint8_t kParallelPaperEmpty = 0x04;
}  // namespace

std::int32_t SerialStatusFromModem(std::optional<std::uint32_t> modemStatus) {
  return modemStatus == (kCtsOn | kDsrOn) ? PT_STATUS_READY : PT_STATUS_OFFLINE;
}

std::int32_t ParallelStatusFromByte(std::optional<std::uint8_t> statusByte) {
  if (!statusByte) return PT_STATUS_UNKNOWN;
  if (*statusByte & kParallelPowerOff) return PT_STATUS_OFFLINE;
  if (*statusByte & kParallelPaperEmpty) return PT_STATUS_PAPER;
  return PT_STATUS_READY;
}

bool ReadWaitSatisfied(std::uint32_t held, std::int32_t length) {
  return held != 0 && static_cast<std::int64_t>(held) >= length;
}

void WaitForReceived(std::int32_t timeout, const std::function<bool()>& enough,
                     const std::function<void(std::int32_t)>& sleep) {
  for (std::int32_t remaining = timeout; remaining > 0; remaining -= kReadPollStep) {
    if (enough()) return;
    sleep(kReadPollStep);
  }
}

std::int32_t EffectiveTimeout(std::int32_t milliseconds) {
  return milliseconds > 0 ? milliseconds : kDefaultTimeout;
}

void PortListText::Append(const std::wstring& entry) {
  if (full_) return;
  if (text_.size() + entry.size() + 1 + 1 > kRoom) {
    full_ = true;
    return;
  }
  text_ += entry;
  text_ += L',';
}
