/*
 * Holds the device-free decisions shared by the port kinds: modem and parallel status bytes to
 * status codes, parallel name checks, write-error handling, read-wait tests and polling, timeouts,
 * and the size-bounded port-list text.
 */
#include "PortRules.h"

#include <algorithm>
#include <iterator>

#include "CPort.h"

namespace {
constexpr std::uint32_t kCtsOn = 0x10;  // MS_CTS_ON
constexpr std::uint32_t kDsrOn = 0x20;  // MS_DSR_ON
constexpr std::uint8_t kParallelPowerOff = 0x10;
constexpr std::uint8_t kParallelPaperEmpty = 0x04;
}  // namespace

std::int32_t SerialStatusFromModem(std::optional<std::uint32_t> modemStatus) {
  // Exact equality is needed: 0x30 is ready, but 0xB0 (RLSD on as well) is offline. A missing
  // value never equals the mask, so it too is offline.
  return modemStatus == (kCtsOn | kDsrOn) ? PT_STATUS_READY : PT_STATUS_OFFLINE;
}

std::int32_t ParallelStatusFromByte(std::optional<std::uint8_t> statusByte) {
  if (!statusByte) return PT_STATUS_UNKNOWN;
  // Power-off is tested before paper, so 0x14 reports offline rather than out of paper.
  if (*statusByte & kParallelPowerOff) return PT_STATUS_OFFLINE;
  if (*statusByte & kParallelPaperEmpty) return PT_STATUS_PAPER;
  return PT_STATUS_READY;
}

bool IsParallelDeviceName(const std::wstring& name) {
  std::size_t at = 0;
  // For example, "\\.\LPT1:" skips the four-character prefix, matches "LPT", takes the digits "1",
  // takes ':', and ends exactly at the size, so it is accepted. "LPT0" and "LPT1.prn" are
  // rejected.
  if (name.compare(0, 4, L"\\\\.\\") == 0 || name.compare(0, 4, L"\\\\?\\") == 0) at = 4;
  if (name.compare(at, 3, L"LPT") != 0) return false;
  at += 3;
  if (at >= name.size() || name[at] < L'1' || name[at] > L'9') return false;
  while (at < name.size() && name[at] >= L'0' && name[at] <= L'9') ++at;
  if (at < name.size() && name[at] == L':') ++at;
  return at == name.size();
}

WriteErrorAction ActionAfterWriteError(std::uint32_t error) {
  // The device or the connection is gone: the rest can never go out.
  static constexpr std::uint32_t kGone[] = {
      2,     // ERROR_FILE_NOT_FOUND
      5,     // ERROR_ACCESS_DENIED
      6,     // ERROR_INVALID_HANDLE
      21,    // ERROR_NOT_READY
      22,    // ERROR_BAD_COMMAND
      31,    // ERROR_GEN_FAILURE
      55,    // ERROR_DEV_NOT_EXIST
      64,    // ERROR_NETNAME_DELETED (a reset connection, as overlapped results report it)
      109,   // ERROR_BROKEN_PIPE
      433,   // ERROR_NO_SUCH_DEVICE
      1167,  // ERROR_DEVICE_NOT_CONNECTED
      1236,  // ERROR_CONNECTION_ABORTED
      1617,  // ERROR_DEVICE_REMOVED
      10038, 10050, 10051, 10052, 10053, 10054, 10057, 10058, 10060, 10065,  // WSAENOTSOCK ... WSAEHOSTUNREACH
  };
  constexpr std::uint32_t kOperationAborted = 995;
  // The error codes in the list win over everything. Only 995 is reissued at once, and any other
  // code pauses and retries.
  if (std::find(std::begin(kGone), std::end(kGone), error) != std::end(kGone)) return WriteErrorAction::GiveUp;
  if (error == kOperationAborted) return WriteErrorAction::Reissue;
  return WriteErrorAction::PauseAndRetry;
}

bool ReadWaitSatisfied(std::uint32_t held, std::int32_t length) {
  // Widening to 64 bits keeps a negative length from turning into a huge unsigned number. So 5
  // held with a length of -1 is satisfied, but 0 held never is.
  return held != 0 && static_cast<std::int64_t>(held) >= length;
}

void WaitForReceived(std::int32_t timeout, const std::function<bool()>& enough,
                     const std::function<void(std::int32_t)>& sleep) {
  // With a timeout of 120, enough() is checked with 120, 70 and 20 remaining, sleeping 150 ms in
  // all. A timeout of 0 or less checks nothing.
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
  // The two extra characters are the trailing ',' and the terminator. With 250 characters held, an
  // 8-character entry just fits (260), but a 9-character one sets full_, and every later entry is
  // dropped even if shorter.
  if (text_.size() + entry.size() + 1 + 1 > kRoom) {
    full_ = true;
    return;
  }
  text_ += entry;
  text_ += L',';
}
