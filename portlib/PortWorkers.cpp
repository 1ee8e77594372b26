#include "PortWorkers.h"

#include "PortTrace.h"

namespace {

void CloseAndClear(HANDLE& handle) {
  if (handle) CloseHandle(handle);
  handle = nullptr;
}

void EndThread(HANDLE& thread) {
  if (!thread) return;
  WaitForSingleObject(thread, INFINITE);
  CloseAndClear(thread);
}

// Requests still queued when the writer ends would lose their buffers.
void ReleaseQueuedWrites() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, kIoMsgWrite, kIoMsgWrite, PM_REMOVE)) {
    if (!msg.hwnd) ReleaseWriteData(reinterpret_cast<WriteData>(msg.lParam));
  }
}

}  // namespace

PortWorkers::PortWorkers(CPort& port) : Port(port) { InitializeCriticalSection(&Lock); }

PortWorkers::~PortWorkers() {
  Stop();
  DeleteCriticalSection(&Lock);
}

bool PortWorkers::MakeEvents() {
  CloseEvents();
  StopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  stopping_ = false;
  WriteDoneEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return StopEvent && WriteDoneEvent;
}

void PortWorkers::CloseEvents() {
  CloseAndClear(StopEvent);
  CloseAndClear(WriteDoneEvent);
}

bool PortWorkers::Start(LPTHREAD_START_ROUTINE reader, void* readerParam, LPTHREAD_START_ROUTINE writer,
                        void* writerParam) {
  QueueReadyEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  bool started = QueueReadyEvent != nullptr;
  if (started) {
    ReaderThread = CreateThread(nullptr, 0, reader, readerParam, 0, &ReaderThreadId);
    started = ReaderThread && SetThreadPriority(ReaderThread, THREAD_PRIORITY_HIGHEST);
  }
  if (started) {
    WriterThread = CreateThread(nullptr, 0, writer, writerParam ? writerParam : this, 0, &WriterThreadId);
    started = WriterThread && SetThreadPriority(WriterThread, THREAD_PRIORITY_ABOVE_NORMAL);
  }
  if (started) {
    const HANDLE waits[] = {QueueReadyEvent, WriterThread};
    started = WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0;
  }
  CloseAndClear(QueueReadyEvent);
  if (!started) Stop();
  return started;
}

void PortWorkers::Stop() {
  stopping_ = true;
  if (StopEvent) SetEvent(StopEvent);
  EndThread(ReaderThread);
  EndThread(WriterThread);
  CloseEvents();
}

std::int32_t PortWorkers::Write(WriteData data, std::int32_t length, std::int32_t timeout) {
  ResetEvent(WriteDoneEvent);
  if (!WriterThread ||
      !PostThreadMessageW(WriterThreadId, kIoMsgWrite, static_cast<WPARAM>(length), reinterpret_cast<LPARAM>(data))) {
    ReleaseWriteData(data);
    return 0;
  }
  switch (WaitForSingleObject(WriteDoneEvent, static_cast<DWORD>(timeout))) {
    case WAIT_OBJECT_0:
      return length;
    case WAIT_TIMEOUT:
      return -length;
    default:
      return 0;
  }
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
  if (!PostMessageW(window, IO_MSG_DATA, n, reinterpret_cast<LPARAM>(copy))) HeapFree(GetProcessHeap(), 0, copy);
}

void PortWorkers::PostStatus() {
  if (HWND window = Port.Window) PostMessageW(window, IO_MSG_STATUS, static_cast<WPARAM>(Port.Status), 0);
}

void PortWorkers::CancelPending(HANDLE device, OVERLAPPED& record) {
  DWORD ignored = 0;
  if (!GetOverlappedResult(device, &record, &ignored, FALSE) && GetLastError() == ERROR_IO_INCOMPLETE) {
    CancelIoEx(device, &record);
    GetOverlappedResult(device, &record, &ignored, TRUE);
  }
}

void PortWorkers::WriterStarted() {
  InterlockedExchange(&WriterRunning, 1);
  PortTrace(L"~~~发送数据线程启动");
  MSG msg;
  PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  SetEvent(QueueReadyEvent);
}

void PortWorkers::WriterEnded(const wchar_t* trace) {
  ReleaseQueuedWrites();
  PortTrace(trace);
  InterlockedExchange(&WriterRunning, 0);
}

void PortWorkers::ServeWrites(const PerformWrite& perform) {
  bool succeeded = false;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      const bool request = !msg.hwnd && msg.message == kIoMsgWrite;
      if (Stopping()) {
        if (request) ReleaseWriteData(reinterpret_cast<WriteData>(msg.lParam));
        return;
      }
      if (msg.hwnd) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      } else if (request) {
        WriteData data = reinterpret_cast<WriteData>(msg.lParam);
        succeeded = perform(data, static_cast<DWORD>(msg.wParam)) || succeeded;
        ReleaseWriteData(data);
      }
    }
    if (succeeded) {
      SetEvent(WriteDoneEvent);
      succeeded = false;
    }
    if (MsgWaitForMultipleObjects(1, &StopEvent, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0 + 1) return;
  }
}

DWORD WINAPI PortWorkers::WriterMain(void* param) {
  PortWorkers& workers = *static_cast<PortWorkers*>(param);
  workers.WriterStarted();
  OVERLAPPED record = {};
  record.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (record.hEvent) {
    workers.ServeWrites([&](const std::uint8_t* data, DWORD length) { return workers.WriteWhole(data, length, record); });
    CloseHandle(record.hEvent);
  }
  workers.WriterEnded(L"~~~发送数据线程结束");
  return 0;
}

// A completion that reports an error still counts the bytes it reports, and
// the rest is issued again.
bool PortWorkers::WriteWhole(const std::uint8_t* data, DWORD length, OVERLAPPED& record) {
  const HANDLE device = Port.Device;
  DWORD done = 0;
  while (done < length) {
    if (Stopping()) return false;
    record.Offset = record.OffsetHigh = 0;
    DWORD n = 0;
    if (!WriteFile(device, data + done, length - done, &n, &record)) {
      if (GetLastError() != ERROR_IO_PENDING) return false;
      const HANDLE waits[] = {StopEvent, record.hEvent};
      if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) {
        CancelPending(device, record);
        return false;
      }
      GetOverlappedResult(device, &record, &n, TRUE);
    }
    done += n;
  }
  return true;
}
