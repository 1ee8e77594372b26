#pragma once
// The reader and writer threads that the threaded port kinds (serial, USB, TCP)
// share: the stop event that ends both, the write-done event the writer sets
// after a batch of successful writes, and the lock over the receive buffers.
//
// A threaded kind derives from CPort and holds one PortWorkers member:
//   OpenPort:   open the device; Workers.MakeEvents();
//               Workers.Start(ReaderRoutine, this[, WriterRoutine, param]);
//               the default writer (PortWorkers::WriterMain) writes requests to
//               Port.Device with overlapped WriteFile.
//   ClosePort:  Workers.Stop(); close the device.
//   WriteToPort: return Workers.Write(data, length, Timeout);
//   ReadFromPort: return Workers.Read(someReceiveBuffer, buffer, length, Timeout);
//   a reader routine: set ReaderRunning, wait on StopEvent with its own
//               overlapped records, Append() what arrives and PostData() it,
//               cancel and complete its pending operations, clear ReaderRunning.
// Stop() returns only after both threads have ended, so a port object can be
// released right after ClosePort.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>

#include "CPort.h"
#include "PortRules.h"

class PortWorkers {
 public:
  explicit PortWorkers(CPort& port);
  ~PortWorkers();
  PortWorkers(const PortWorkers&) = delete;
  PortWorkers& operator=(const PortWorkers&) = delete;

  // New stop and write-done events (manual reset, clear), closing earlier ones.
  bool MakeEvents();
  // Reader at THREAD_PRIORITY_HIGHEST, writer at THREAD_PRIORITY_ABOVE_NORMAL.
  // Returns once the writer's message queue exists, so that no request posted
  // right after the open is lost. On failure whatever was started is stopped.
  bool Start(LPTHREAD_START_ROUTINE reader, void* readerParam, LPTHREAD_START_ROUTINE writer = WriterMain,
             void* writerParam = nullptr);
  // Ends both threads (waits for them) and closes the events. Safe to repeat.
  void Stop();
  // Whether Stop() has begun; a plain read, cheap enough to ask before every
  // operation (threads that wait use StopEvent).
  bool Stopping() const { return stopping_.load(std::memory_order_acquire); }

  // WriteToPort of the threaded kinds: hands data to the writer thread and
  // waits up to timeout for the write-done event: length, minus length after
  // the timeout (the writer still finishes the request), 0 when the request
  // could not be handed over or the wait failed.
  std::int32_t Write(WriteData data, std::int32_t length, std::int32_t timeout);

  // ReadFromPort of the threaded kinds over one of the port's receive buffers.
  template <std::size_t N>
  std::uint32_t Read(ReceiveBuffer<N>& from, std::uint8_t* buffer, std::int32_t length, std::int32_t timeout) {
    WaitForReceived(
        timeout,
        [&] {
          Locked hold(Lock);
          return ReadWaitSatisfied(from.Count(), length);
        },
        [](std::int32_t ms) { Sleep(static_cast<DWORD>(ms)); });
    Locked hold(Lock);
    return from.Take(buffer, static_cast<std::uint32_t>(length));
  }

  // Appends a chunk to the port's receive buffer under the lock and counts it
  // in the received total.
  void Append(const std::uint8_t* data, std::uint32_t n);
  // Posts IO_MSG_DATA with a process-heap copy when the port has a window.
  void PostData(const std::uint8_t* data, std::uint32_t n);
  // Posts IO_MSG_STATUS with the port's status when the port has a window.
  void PostStatus();

  // The default writer thread (param: the PortWorkers): takes IO_MSG_WRITE
  // requests from its queue and writes each whole buffer to the port's device
  // with overlapped writes.
  static DWORD WINAPI WriterMain(void* param);

  // The parts of a writer thread, for kinds with their own writer routine:
  //   WriterStarted(); ...make the record's event...; ServeWrites(perform);
  //   ...close it...; WriterEnded(trace);
  // ServeWrites dispatches window messages, hands each IO_MSG_WRITE request to
  // perform (true when the whole request went out), releases its buffer, sets
  // the write-done event when the queue is empty and a request since the last
  // signal succeeded, and returns when the stop event is set.
  using PerformWrite = std::function<bool(const std::uint8_t* data, DWORD length)>;
  void WriterStarted();
  void ServeWrites(const PerformWrite& perform);
  void WriterEnded(const wchar_t* trace);

  // Cancels an overlapped operation still in flight on device and waits for
  // it to complete, so that its record and buffer can go away.
  static void CancelPending(HANDLE device, OVERLAPPED& record);

  // Holds the lock for a scope.
  class Locked {
   public:
    explicit Locked(CRITICAL_SECTION& lock) : lock_(lock) { EnterCriticalSection(&lock_); }
    ~Locked() { LeaveCriticalSection(&lock_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

   private:
    CRITICAL_SECTION& lock_;
  };

  CPort& Port;
  HANDLE WriterThread = nullptr;
  DWORD WriterThreadId = 0;
  HANDLE ReaderThread = nullptr;
  DWORD ReaderThreadId = 0;
  CRITICAL_SECTION Lock;
  volatile LONG ReaderRunning = 0;
  volatile LONG WriterRunning = 0;
  HANDLE StopEvent = nullptr;
  HANDLE WriteDoneEvent = nullptr;
  // Set by the writer once its message queue exists; lives only during Start.
  HANDLE QueueReadyEvent = nullptr;

 private:
  std::atomic<bool> stopping_{false};
  void CloseEvents();
  bool WriteWhole(const std::uint8_t* data, DWORD length, OVERLAPPED& record);
};
