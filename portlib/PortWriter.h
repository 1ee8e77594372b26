#pragma once
// The write path of the threaded kinds (serial, USB, TCP). A write on an idle
// port is issued on the caller's thread and waited for up to the port's
// timeout; only a write that outlives its call, and the writes queued behind
// it, go to the writer thread, which finishes each whole and in order. Every
// request learns its own result: written, failed for good (the device or the
// connection is gone), or still going after the timeout.
#include <windows.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "CPort.h"
#include "OverlappedRecord.h"

class PortWorkers;

class PortWriter {
 public:
  enum class Channel { File, Socket };

  PortWriter(PortWorkers& workers, Channel channel, const wchar_t* endTrace);
  ~PortWriter();
  PortWriter(const PortWriter&) = delete;
  PortWriter& operator=(const PortWriter&) = delete;

  bool Valid() const { return record_.Valid() && wake_ && ended_; }
  // The writer thread (param: the PortWriter). It ends when the workers'
  // stop event is set, cancelling a write in flight and failing the queue.
  static DWORD WINAPI Main(void* param);

  // WriteToPort of the threaded kinds; copies data. length when the whole
  // buffer went out, minus length when the write goes on after the timeout
  // (finished later by the writer thread), 0 when it failed for good (or no
  // room for the copy).
  std::int32_t Write(const std::uint8_t* data, std::int32_t length, std::int32_t timeout);
  // Waits up to timeout for every request to end.
  void Drain(std::int32_t timeout);

 private:
  struct Request;
  enum class Outcome { Written, Failed, Outlived, Stopped };
  class Deadline;

  Outcome Drive(Request& request, const Deadline& until, bool watchStop);
  std::optional<Outcome> WriteRest(Request& request, const Deadline& until, bool watchStop, DWORD& error);
  bool StartRest(Request& request, DWORD& error);
  bool TakeResult(DWORD& n, DWORD& error);
  bool Pause(const Deadline& until, bool watchStop);
  std::int32_t AwaitQueued(Request& request, const Deadline& until);
  // Waits until done() holds (asked under the lock) or the time is up.
  template <class Done>
  void WaitUntil(const Done& done, const Deadline& until);
  void Serve();
  std::shared_ptr<Request> Front();
  void End(const std::shared_ptr<Request>& request, bool written);
  void FailQueue();
  HANDLE Device() const;

  PortWorkers& workers_;
  const Channel channel_;
  const wchar_t* const endTrace_;
  // One write is in flight at a time, in this record: the caller's until it
  // hands the request over, then the writer thread's.
  OverlappedRecord record_;
  HANDLE wake_;
  SRWLOCK lock_ = SRWLOCK_INIT;
  // Set whenever a request ends: a caller waits on it for its queued write,
  // and close for the queue to empty. A plain kernel wait, so that the thread
  // that issued a handed-over write stays open to its completion meanwhile.
  HANDLE ended_;
  // Requests the writer thread owns, the one in progress first.
  std::deque<std::shared_ptr<Request>> queue_;
  // The copy of the last write that ended within its call, kept for the next
  // (the caller's thread only): a fresh buffer for every write costs more
  // than the write itself once its pages have to be found and cleared. It
  // grows to the largest write and goes with the port.
  std::unique_ptr<std::uint8_t[]> spare_;
  std::size_t spareSize_ = 0;
  std::shared_ptr<Request> NewRequest(const std::uint8_t* data, DWORD length);
  void Reuse(Request& request);
};
