#pragma once
// An overlapped record with its own manual-reset event. The threaded kinds bind
// their devices to a completion port that nothing reads (see
// BindToCompletionPort); the low bit set in hEvent keeps each completion off
// that port, so the event alone tells it.
#include <windows.h>

class OverlappedRecord {
 public:
  OverlappedRecord() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) { Clear(); }
  ~OverlappedRecord() {
    if (event_) CloseHandle(event_);
  }
  OverlappedRecord(const OverlappedRecord&) = delete;
  OverlappedRecord& operator=(const OverlappedRecord&) = delete;

  bool Valid() const { return event_ != nullptr; }
  // The event to wait on (without the low bit).
  HANDLE Event() const { return event_; }
  // The record for the next operation; the operation itself clears the event.
  OVERLAPPED* Fresh() {
    Clear();
    return &Record;
  }
  // Waits up to milliseconds for the operation to complete.
  bool Wait(DWORD milliseconds) const { return WaitForSingleObject(event_, milliseconds) == WAIT_OBJECT_0; }

  OVERLAPPED Record = {};

 private:
  void Clear() {
    Record = {};
    Record.hEvent = reinterpret_cast<HANDLE>(reinterpret_cast<ULONG_PTR>(event_) | 1);
  }
  HANDLE event_;
};

// Makes I/O on the device independent of the thread that issued it: on
// Windows a pending write survives the exit of its thread only on a device
// bound to a completion port.
void BindToCompletionPort(HANDLE device);

// Cancels an operation still in flight on the device and waits for it to
// complete, so that its record and buffer can go away. The bytes it reports.
DWORD CancelPending(HANDLE device, OverlappedRecord& record);
