/*
 * Runs the lifetime of a port's reader and writer threads and the handles they share. Start
 * launches each thread through a trampoline that holds a reference on this module, and Stop sets
 * the stop event and waits for both threads. The helpers cancel overlapped operations, append
 * received bytes under the lock and post data and status to the port's window.
 */
#include "PortWorkers.h"

#include <new>

#include "PortTrace.h"

namespace {

void CloseAndClear(HANDLE& handle) {
  if (handle) CloseHandle(handle);
  handle = nullptr;
}

// Waits without limit, so Stop returns only once the thread's routine has returned.
void EndThread(HANDLE& thread) {
  if (!thread) return;
  WaitForSingleObject(thread, INFINITE);
  CloseAndClear(thread);
}

struct ThreadStart {
  LPTHREAD_START_ROUTINE Routine;
  void* Param;
  HMODULE Module;
};

// Runs a port thread and lets go of the module reference it was started with.
DWORD WINAPI LibraryThread(void* param) {
  // The start block is copied and freed before the routine runs, so nothing of it is left when the
  // thread exits.
  const ThreadStart start = *static_cast<ThreadStart*>(param);
  delete static_cast<ThreadStart*>(param);
  // The reference is dropped and the thread ended in one system call, so no code of this module
  // runs after the reference goes.
  FreeLibraryAndExitThread(start.Module, start.Routine(start.Param));
}

// False when the thread could not be made or given its priority; a thread
// that runs is in thread either way, for Stop to end.
bool StartLibraryThread(LPTHREAD_START_ROUTINE routine, void* param, int priority, HANDLE& thread, DWORD& id) {
  HMODULE module = nullptr;
  // Without the unchanged-refcount flag, this call adds a reference to the module, which
  // LibraryThread releases; every failure path below releases it here instead.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&LibraryThread),
                          &module))
    return false;
  auto* start = new (std::nothrow) ThreadStart{routine, param, module};
  thread = start ? CreateThread(nullptr, 0, LibraryThread, start, 0, &id) : nullptr;
  if (!thread) {
    delete start;
    FreeLibrary(module);
    return false;
  }
  return SetThreadPriority(thread, priority) != 0;
}

}  // namespace

void BindToCompletionPort(HANDLE device) {
  // One port for the process, never read: every operation on a bound device
  // keeps its completion off it (OverlappedRecord).
  static const HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
  if (port) CreateIoCompletionPort(device, port, 0, 0);
}

DWORD CancelPending(HANDLE device, OverlappedRecord& record) {
  DWORD n = 0;
  // An operation that has already completed just yields its count. One still running is cancelled
  // and waited for without limit, so its buffer and record may be freed on return.
  if (!GetOverlappedResult(device, &record.Record, &n, FALSE) && GetLastError() == ERROR_IO_INCOMPLETE) {
    CancelIoEx(device, &record.Record);
    record.Wait(INFINITE);
    GetOverlappedResult(device, &record.Record, &n, FALSE);
  }
  return n;
}

PortWorkers::PortWorkers(CPort& port, PortWriter::Channel channel, const wchar_t* writerEndTrace)
    : Port(port), Writer(*this, channel, writerEndTrace) {
  InitializeCriticalSection(&Lock);
}

PortWorkers::~PortWorkers() {
  Stop();
  DeleteCriticalSection(&Lock);
}

bool PortWorkers::MakeEvents() {
  CloseAndClear(StopEvent);
  StopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Reset so that a port can be opened again after an earlier Stop.
  stopping_ = false;
  return StopEvent && Writer.Valid();
}

bool PortWorkers::Start(LPTHREAD_START_ROUTINE reader, void* readerParam) {
  if (StartLibraryThread(reader, readerParam, THREAD_PRIORITY_HIGHEST, ReaderThread, ReaderThreadId) &&
      StartLibraryThread(PortWriter::Main, &Writer, THREAD_PRIORITY_ABOVE_NORMAL, WriterThread, WriterThreadId))
    return true;
  Stop();
  return false;
}

void PortWorkers::Stop() {
  // Set before the event, so loops that poll Stopping() see it by the time waiters wake.
  stopping_ = true;
  if (StopEvent) SetEvent(StopEvent);
  EndThread(ReaderThread);
  EndThread(WriterThread);
  CloseAndClear(StopEvent);
}

void PortWorkers::Append(const std::uint8_t* data, std::uint32_t n) {
  {
    Locked hold(Lock);
    Port.Received.Append(data, n);
  }
  Port.ReceivedTotal += n;
  PortTrace(L"READ:data(len=%d,total=%d)", n, Port.ReceivedTotal);
}

void PortWorkers::PostData(const std::uint8_t* data, std::uint32_t n) {
  HWND window = Port.Window;
  if (!window) return;
  void* copy = HeapAlloc(GetProcessHeap(), 0, n);
  if (!copy) return;
  CopyMemory(copy, data, n);
  // Posting hands the copy to the window with the message; it is freed here only when the post
  // fails.
  if (!PostMessageW(window, IO_MSG_DATA, n, reinterpret_cast<LPARAM>(copy))) HeapFree(GetProcessHeap(), 0, copy);
}

void PortWorkers::PostStatus() {
  if (HWND window = Port.Window) PostMessageW(window, IO_MSG_STATUS, static_cast<WPARAM>(Port.Status), 0);
}
