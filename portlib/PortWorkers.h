#pragma once
// The reader and writer threads that the threaded port kinds (serial, USB, TCP)
// share: the stop event that ends both, the write path (PortWriter) and the
// lock over the receive buffers.
//
// A threaded kind derives from CPort and holds one PortWorkers member:
//   OpenPort:   open the device; BindToCompletionPort(device);
//               Workers.MakeEvents(); Workers.Start(ReaderRoutine, this);
//   ClosePort:  Workers.Writer.Drain(Timeout); Workers.Stop(); close the device.
//   WriteToPort: return Workers.Writer.Write(data, length, Timeout);
//   ReadFromPort: return Workers.Read(someReceiveBuffer, buffer, length, Timeout);
//   a reader routine: set ReaderRunning, wait on StopEvent with its own
//               overlapped records, Append() what arrives and PostData() it,
//               cancel and complete its pending operations, clear ReaderRunning.
// Stop() returns only after both threads have ended, so a port object can be
// released right after ClosePort. Each thread holds a reference on the
// library's module, so that a host unloading the library with ports still
// open never has their code unmapped under them.
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "CPort.h"
#include "PortRules.h"
#include "PortWriter.h"

class PortWorkers {
 public:
  PortWorkers(CPort& port, PortWriter::Channel channel, const wchar_t* writerEndTrace);
  ~PortWorkers();
  PortWorkers(const PortWorkers&) = delete;
  PortWorkers& operator=(const PortWorkers&) = delete;

  // A new stop event (manual reset, clear), closing an earlier one.
  bool MakeEvents();
  // Reader at THREAD_PRIORITY_HIGHEST, writer at THREAD_PRIORITY_ABOVE_NORMAL.
  // On failure whatever was started is stopped.
  bool Start(LPTHREAD_START_ROUTINE reader, void* readerParam);
  // Ends both threads (waits for them; a write still in flight is cancelled)
  // and closes the stop event. Safe to repeat.
  void Stop();
  // Whether Stop() has begun; a plain read, cheap enough to ask before every
  // operation (threads that wait use StopEvent).
  bool Stopping() const { return stopping_.load(std::memory_order_acquire); }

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
  PortWriter Writer;

 private:
  std::atomic<bool> stopping_{false};
};
