#pragma once
// Small rules of the port kinds that do not need a device to be checked.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Serial: ready only when exactly CTS and DSR are on; everything else, a failed
// read included (nothing), is "offline".
std::int32_t SerialStatusFromModem(std::optional<std::uint32_t> modemStatus);

// Parallel: the first byte of the parallel status query; nothing when the
// query failed or the port is not open.
std::int32_t ParallelStatusFromByte(std::optional<std::uint8_t> statusByte);

// Parallel names are device names: "LPT" and a number (not starting with 0),
// with an optional ':' and an optional "\\.\" or "\\?\" in front. Anything else
// that holds "LPT" would name a file.
bool IsParallelDeviceName(const std::wstring& name);

// What a writer does after a write completed with a system error code (its
// reported bytes already counted): give the request up (the device or the
// connection is gone), issue the rest again at once (the write was cancelled
// with the thread that issued it), or pause and issue the rest again.
enum class WriteErrorAction { GiveUp, Reissue, PauseAndRetry };
WriteErrorAction ActionAfterWriteError(std::uint32_t error);
constexpr std::int32_t kWriteRetryPause = 10;

// ReadFromPort stops waiting once at least length bytes are held (and some are).
bool ReadWaitSatisfied(std::uint32_t held, std::int32_t length);

// Polls enough() every step until it says yes or timeout has run out: a
// timeout that is not a multiple of the step ends at the first step past it.
constexpr std::int32_t kReadPollStep = 50;
void WaitForReceived(std::int32_t timeout, const std::function<bool()>& enough,
                     const std::function<void(std::int32_t)>& sleep);

// 0 (and, soundly, anything below) means the default of 1000 ms.
std::int32_t EffectiveTimeout(std::int32_t milliseconds);

// A ListPorts text in a 260-character buffer with its terminator: each entry is
// followed by ','; an entry that does not fit whole ends the list there.
class PortListText {
 public:
  static constexpr std::size_t kRoom = 260;
  void Append(const std::wstring& entry);
  const std::wstring& Text() const { return text_; }

 private:
  std::wstring text_;
  bool full_ = false;
};
