/*
 * Write copies the bytes into a Request. When nothing is queued, it drives the request on the
 * caller's thread against a deadline; a write that outlives the deadline goes to the front of the
 * queue, and later writes queue behind it. The writer thread's Serve loop drives the front request
 * with no deadline until it is whole, fails or stop is set. End then records the result and
 * signals ended_, which AwaitQueued and Drain wait on. queue_ and each Result change only under
 * lock_.
 */
#include "PortWriter.h"

#include <winsock2.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

#include "PortRules.h"
#include "PortTrace.h"
#include "PortWorkers.h"

struct PortWriter::Request {
  Request(std::unique_ptr<std::uint8_t[]> bytes, std::size_t capacity, DWORD length)
      : Bytes(std::move(bytes)), Capacity(capacity), Length(length) {}

  std::unique_ptr<std::uint8_t[]> Bytes;
  std::size_t Capacity;
  DWORD Length;
  DWORD Done = 0;
  // Its write is pending in the record.
  bool InFlight = false;
  enum class State { Waiting, Written, Failed } Result = State::Waiting;
};

// A point in time to wait until; none: for ever.
class PortWriter::Deadline {
 public:
  static Deadline Never() { return Deadline(); }
  static Deadline After(std::int32_t milliseconds) {
    Deadline d;
    // A zero or negative timeout gives a deadline already reached. Example: After(500) at tick
    // 1000 ends at 1500; at tick 1200 Remaining is 300, and from 1500 on it is 0.
    d.end_ = GetTickCount64() + static_cast<ULONGLONG>(milliseconds > 0 ? milliseconds : 0);
    d.bounded_ = true;
    return d;
  }
  DWORD Remaining() const {
    if (!bounded_) return INFINITE;
    const ULONGLONG now = GetTickCount64();
    return now >= end_ ? 0 : static_cast<DWORD>(end_ - now);
  }

 private:
  ULONGLONG end_ = 0;
  bool bounded_ = false;
};

namespace {

class Exclusive {
 public:
  explicit Exclusive(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
  ~Exclusive() { ReleaseSRWLockExclusive(&lock_); }
  Exclusive(const Exclusive&) = delete;
  Exclusive& operator=(const Exclusive&) = delete;

 private:
  SRWLOCK& lock_;
};

}  // namespace

PortWriter::PortWriter(PortWorkers& workers, Channel channel, const wchar_t* endTrace)
    : workers_(workers),
      channel_(channel),
      endTrace_(endTrace),
      wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      ended_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

PortWriter::~PortWriter() {
  if (wake_) CloseHandle(wake_);
  if (ended_) CloseHandle(ended_);
}

template <class Done>
void PortWriter::WaitUntil(const Done& done, const Deadline& until) {
  for (;;) {
    {
      Exclusive hold(lock_);
      if (done()) return;
      // Cleared under the lock: a request ending after this sets it again.
      ResetEvent(ended_);
    }
    const DWORD left = until.Remaining();
    if (!left || WaitForSingleObject(ended_, left) != WAIT_OBJECT_0) return;
  }
}

HANDLE PortWriter::Device() const { return static_cast<HANDLE>(workers_.Port.Device); }

std::shared_ptr<PortWriter::Request> PortWriter::NewRequest(const std::uint8_t* data, DWORD length) {
  // The spare is taken even when it is too small, and is then replaced by a buffer of exactly
  // length bytes. Example: with an 8192-byte spare, a 100-byte write reuses it with Capacity 8192,
  // while a 10000-byte write allocates 10000 bytes. A request handed to the writer thread keeps
  // its buffer.
  std::unique_ptr<std::uint8_t[]> bytes = std::move(spare_);
  std::size_t capacity = spareSize_;
  spareSize_ = 0;
  if (capacity < length) {
    bytes.reset(new (std::nothrow) std::uint8_t[length]);
    capacity = bytes ? length : 0;
  }
  if (!bytes) return nullptr;
  if (length) std::memcpy(bytes.get(), data, length);
  return std::make_shared<Request>(std::move(bytes), capacity, length);
}

void PortWriter::Reuse(Request& request) {
  spare_ = std::move(request.Bytes);
  spareSize_ = request.Capacity;
}

std::int32_t PortWriter::Write(const std::uint8_t* data, std::int32_t length, std::int32_t timeout) {
  std::shared_ptr<Request> request = NewRequest(data, static_cast<DWORD>(length));
  if (!request) return 0;
  const Deadline until = Deadline::After(timeout);
  bool queued = false;
  {
    Exclusive hold(lock_);
    // Anything queued means the writer thread owns the record, so this request waits its turn
    // behind it rather than start a write of its own.
    queued = !queue_.empty();
    if (queued) queue_.push_back(request);
  }
  if (queued) {
    SetEvent(wake_);
    return AwaitQueued(*request, until);
  }
  switch (Drive(*request, until, false)) {
    case Outcome::Written:
      Reuse(*request);
      return length;
    case Outcome::Failed:
      Reuse(*request);
      return 0;
    case Outcome::Outlived:
    case Outcome::Stopped:
      break;
  }
  if (channel_ == Channel::Socket) std::printf("WSAWaitForMultipleEvents timeout with error: %d\n", WSAGetLastError());
  {
    Exclusive hold(lock_);
    // The request goes to the front, not the back: it may have a write in flight in record_, and
    // the writer thread resumes it from there before anything queued later.
    queue_.push_front(request);
  }
  SetEvent(wake_);
  return -length;
}

std::int32_t PortWriter::AwaitQueued(Request& request, const Deadline& until) {
  // WaitUntil may return at the deadline without a result, so the result is read again under the
  // lock. Example: a queued 300-byte write that is still Waiting returns -300 and finishes later
  // on the writer thread.
  WaitUntil([&] { return request.Result != Request::State::Waiting; }, until);
  Exclusive hold(lock_);
  const auto length = static_cast<std::int32_t>(request.Length);
  switch (request.Result) {
    case Request::State::Written:
      return length;
    case Request::State::Failed:
      return 0;
    case Request::State::Waiting:
      break;
  }
  return -length;
}

void PortWriter::Drain(std::int32_t timeout) {
  WaitUntil([&] { return queue_.empty(); }, Deadline::After(timeout));
}

// Issues the rest of the request. True when it went out at once (error 0) or
// is pending (error the pending code; both InFlight); false with the error.
bool PortWriter::StartRest(Request& request, DWORD& error) {
  // For a completion that happens at once, the local written and sent counts are not used:
  // InFlight stays true and WriteRest takes the count from the record.
  OVERLAPPED* record = record_.Fresh();
  const std::uint8_t* rest = request.Bytes.get() + request.Done;
  const DWORD size = request.Length - request.Done;
  bool started = false;
  if (channel_ == Channel::Socket) {
    WSABUF buffer = {size, reinterpret_cast<char*>(const_cast<std::uint8_t*>(rest))};
    DWORD sent = 0;
    started = WSASend(reinterpret_cast<SOCKET>(Device()), &buffer, 1, &sent, 0, record, nullptr) == 0;
    error = started ? 0 : static_cast<DWORD>(WSAGetLastError());
    started = started || error == WSA_IO_PENDING;
  } else {
    DWORD written = 0;
    started = WriteFile(Device(), rest, size, &written, record) != 0;
    error = started ? 0 : GetLastError();
    started = started || error == ERROR_IO_PENDING;
  }
  request.InFlight = started;
  return started;
}

// The result of the write in the record, which has completed.
bool PortWriter::TakeResult(DWORD& n, DWORD& error) {
  n = 0;
  if (channel_ == Channel::Socket) {
    DWORD flags = 0;
    if (WSAGetOverlappedResult(reinterpret_cast<SOCKET>(Device()), &record_.Record, &n, FALSE, &flags)) return true;
    error = static_cast<DWORD>(WSAGetLastError());
    return false;
  }
  if (GetOverlappedResult(Device(), &record_.Record, &n, FALSE)) return true;
  error = GetLastError();
  return false;
}

// Waits before a write is issued again; false when the time is up or the
// writer is told to stop.
bool PortWriter::Pause(const Deadline& until, bool watchStop) {
  // With less time left than one pause, this gives up at once rather than wait past the deadline.
  // The writer thread's Never deadline always has enough time, so only the stop event ends its
  // pauses.
  if (until.Remaining() < static_cast<DWORD>(kWriteRetryPause)) return false;
  if (!watchStop) {
    Sleep(kWriteRetryPause);
    return true;
  }
  return WaitForSingleObject(workers_.StopEvent, kWriteRetryPause) == WAIT_TIMEOUT;
}

// Writes the request until it is whole, fails for good, runs out of time
// (a write may then stay in flight) or, for the writer thread, is told to stop.
PortWriter::Outcome PortWriter::Drive(Request& request, const Deadline& until, bool watchStop) {
  for (;;) {
    // Stop is checked here only between writes; while a write is pending, WriteRest watches the
    // stop event on the writer thread.
    if (!request.InFlight && request.Done >= request.Length) return Outcome::Written;
    if (!request.InFlight && watchStop && workers_.Stopping()) return Outcome::Stopped;
    DWORD error = 0;
    if (const std::optional<Outcome> unfinished = WriteRest(request, until, watchStop, error)) return *unfinished;
    // Error 0 after a short write leaves the rest to be written. Example: for 1000 bytes where the
    // first write takes 600, Done becomes 600 and the next pass writes 400 bytes from offset 600.
    if (error == 0) continue;
    switch (ActionAfterWriteError(error)) {
      case WriteErrorAction::GiveUp:
        if (channel_ == Channel::Socket) std::printf("WSASend failed with error: %d\n", static_cast<int>(error));
        return Outcome::Failed;
      case WriteErrorAction::Reissue:
        if (!watchStop && !until.Remaining()) return Outcome::Outlived;
        break;
      case WriteErrorAction::PauseAndRetry:
        if (!Pause(until, watchStop)) return watchStop ? Outcome::Stopped : Outcome::Outlived;
        break;
    }
  }
}

// One write of the rest of the request (or the end of the one in flight),
// its bytes counted. Nothing when it ended, with error 0 or its failure; an
// outcome when the wait for it ended first.
std::optional<PortWriter::Outcome> PortWriter::WriteRest(Request& request, const Deadline& until, bool watchStop,
                                                         DWORD& error) {
  bool pending = request.InFlight;
  if (!pending) {
    if (!StartRest(request, error)) return std::nullopt;
    pending = error != 0;
  }
  if (pending) {
    if (watchStop) {
      const HANDLE waits[] = {record_.Event(), workers_.StopEvent};
      // The writer thread waits without limit for the write or the stop event; on stop, the write
      // stays in flight for FailQueue to cancel.
      if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) return Outcome::Stopped;
    } else if (!record_.Wait(until.Remaining())) {
      return Outcome::Outlived;
    }
  }
  request.InFlight = false;
  DWORD n = 0;
  error = 0;
  TakeResult(n, error);
  request.Done += n;
  return std::nullopt;
}

DWORD WINAPI PortWriter::Main(void* param) {
  auto& writer = *static_cast<PortWriter*>(param);
  PortTrace(L"~~~发送数据线程启动");
  InterlockedExchange(&writer.workers_.WriterRunning, 1);
  writer.Serve();
  // FailQueue runs after Serve returns for any reason, so callers waiting in AwaitQueued and Drain
  // are always woken.
  writer.FailQueue();
  PortTrace(writer.endTrace_);
  InterlockedExchange(&writer.workers_.WriterRunning, 0);
  return 0;
}

std::shared_ptr<PortWriter::Request> PortWriter::Front() {
  Exclusive hold(lock_);
  return queue_.empty() ? nullptr : queue_.front();
}

void PortWriter::End(const std::shared_ptr<Request>& request, bool written) {
  {
    Exclusive hold(lock_);
    if (!queue_.empty() && queue_.front() == request) queue_.pop_front();
    request->Result = written ? Request::State::Written : Request::State::Failed;
  }
  // The event is signalled after the lock is left. Because WaitUntil resets it only under the lock
  // before waiting, this end cannot be missed.
  SetEvent(ended_);
}

void PortWriter::Serve() {
  const HANDLE waits[] = {workers_.StopEvent, wake_};
  // wake_ resets itself on each wait. The inner loop empties the queue, including requests added
  // while it runs, before waiting again; only the stop event ends the outer loop.
  while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
    while (std::shared_ptr<Request> request = Front()) {
      const Outcome outcome = Drive(*request, Deadline::Never(), true);
      if (outcome == Outcome::Stopped) return;
      End(request, outcome == Outcome::Written);
    }
  }
}

// The writer is stopping: the write in flight is cancelled, and every request
// left ends as failed.
void PortWriter::FailQueue() {
  std::shared_ptr<Request> front = Front();
  if (front && front->InFlight) {
    // The pending write is cancelled and waited for before the queue is cleared, since it still
    // uses the request's buffer and record_.
    CancelPending(Device(), record_);
    front->InFlight = false;
  }
  {
    Exclusive hold(lock_);
    for (const std::shared_ptr<Request>& request : queue_) request->Result = Request::State::Failed;
    queue_.clear();
  }
  SetEvent(ended_);
}
