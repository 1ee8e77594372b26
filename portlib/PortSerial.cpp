/*
 * Implements the COM port kind. Open parses the name, configures an overlapped device, and starts
 * the shared workers with a reader thread. Writes go through the workers' writer with the port
 * timeout, and reads take bytes the reader has appended to the receive buffer. The reader keeps
 * one overlapped read pending and, where the driver supports it, one line-event wait. It appends
 * and posts each completed chunk, and refreshes and posts the status when CTS changes. Stopping
 * the workers ends the reader before the device handle is closed or replaced.
 */
#include "PortSerial.h"

#include "PortKinds.h"
#include "PortRules.h"
#include "PortTrace.h"

namespace {

constexpr DWORD kLineEvents = EV_CTS | EV_RLSD | EV_ERR | EV_RING;
constexpr DWORD kDriverQueue = 1024;

// What the reader waits on, in this order.
enum ReaderWait : DWORD { WaitStop, WaitRead, WaitLine, WaitCount };

// Line events the driver cannot wait for (Wine's pseudo-terminals) leave the
// reader receiving data without them.
bool LineEventsUnsupported(DWORD error) { return error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION; }

}  // namespace

// The writer is told to use the file channel for this overlapped device handle.
CPortSerial::CPortSerial() : CPort(PortKindSerial), Workers(*this, PortWriter::Channel::File, L"~~~发送数据线程结束") {}

CPortSerial::~CPortSerial() { ClosePort(); }

void CPortSerial::RefreshStatus() {
  DWORD modem = 0;
  Status = SerialStatusFromModem(GetCommModemStatus(Device, &modem) ? std::optional<std::uint32_t>(modem)
                                                                      : std::nullopt);
}

std::int32_t CPortSerial::OpenPort(const std::wstring& name) {
  const std::optional<SerialLineRequest> line = ParseSerialName(name);
  if (!line || !ConfigureLine(*line)) return 0;
  // Failing to create the events or start the thread undoes the line, so Open stays 0 and no
  // device is kept.
  if (!Workers.MakeEvents() || !Workers.Start(ReaderMain, this)) {
    ReleaseLine();
    return 0;
  }
  // Open is set before RefreshStatus so the first status posted reflects a live line.
  Open = 1;
  RefreshStatus();
  Workers.PostStatus();
  return 1;
}

bool CPortSerial::ConfigureLine(const SerialLineRequest& line) {
  // The reader must be stopped before the device it waits on is closed. The lock then guards the
  // handle swap.
  Workers.Stop();
  PortWorkers::Locked hold(Workers.Lock);
  // The old device is closed first, so a failed reconfigure leaves Device null.
  if (Device) CloseHandle(Device);
  Device = nullptr;
  const std::optional<std::wstring> path = SerialDevicePath(line);
  const std::optional<std::wstring> definition = SerialDefinition(line);
  if (!path || !definition) return false;
  HANDLE device = CreateFileW(path->c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_FLAG_OVERLAPPED, nullptr);
  if (device == INVALID_HANDLE_VALUE) return false;
  // The handle is bound right after CreateFileW and before any comm setup.
  BindToCompletionPort(device);
  LineTimeouts = {};
  // Only the interval timeout is set, 10 ms, and every other timeout stays 0.
  LineTimeouts.ReadIntervalTimeout = 10;
  bool configured = SetCommTimeouts(device, &LineTimeouts) != 0;
  LineSettings = {};
  LineSettings.DCBlength = sizeof(LineSettings);
  configured = configured && GetCommState(device, &LineSettings);
  if (configured) {
    // The flow-control fields are set on the current state first, then BuildCommDCBW applies the
    // definition over them.
    const FlowFlags flags = FlowFlagsFor(line.Flow);
    LineSettings.fOutxCtsFlow = flags.OutxCtsFlow;
    LineSettings.fOutX = flags.OutX;
    LineSettings.fInX = flags.InX;
    LineSettings.fRtsControl = flags.RtsControl;
    configured = BuildCommDCBW(definition->c_str(), &LineSettings) && SetCommState(device, &LineSettings);
  }
  // Any failed step closes the new handle, and Device has not yet been assigned.
  if (!configured) {
    CloseHandle(device);
    return false;
  }
  // Stale bytes in either direction are dropped, and both driver queues are sized at 1024.
  PurgeComm(device, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
  SetupComm(device, kDriverQueue, kDriverQueue);
  Device = device;
  return true;
}

std::int32_t CPortSerial::ClosePort() {
  if (!Open) return 1;
  // Pending writes get up to the port timeout to finish before the reader is stopped and the
  // handle closed.
  Workers.Writer.Drain(Timeout);
  ReleaseLine();
  Open = 0;
  return 1;
}

void CPortSerial::ReleaseLine() {
  // The workers are stopped before CloseHandle so no reader I/O is pending on a closed handle.
  Workers.Stop();
  if (Device) CloseHandle(Device);
  Device = nullptr;
}

std::int32_t CPortSerial::WriteToPort(const std::uint8_t* data, std::int32_t length) {
  const std::int32_t result = Workers.Writer.Write(data, length, Timeout);
  if (result > 0) {
    PortTrace(L"CPortSerial::WriteToPort write success");
  } else if (result < 0) {
    PortTrace(L"CPortSerial::WriteToPort write timeout");
  } else {
    PortTrace(L"CPortSerial::WriteToPort write error");
  }
  return result;
}

std::uint32_t CPortSerial::ReadFromPort(std::uint8_t* buffer, std::int32_t length) {
  return Workers.Read(Received, buffer, length, Timeout);
}

std::optional<std::wstring> CPortSerial::ListPorts(const std::wstring& /*filter*/) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM\\", 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  DWORD values = 0, longestName = 0, longestData = 0;
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, &longestName,
                       &longestData, nullptr, nullptr) != ERROR_SUCCESS ||
      values == 0) {
    RegCloseKey(key);
    return std::nullopt;
  }
  PortListText list;
  // The buffers are sized once from the longest value name and data the key reports, plus one
  // character each.
  std::wstring name(longestName + 1, L'\0');
  std::wstring data(longestData / sizeof(wchar_t) + 1, L'\0');
  for (DWORD index = 0; index < values; ++index) {
    // Both sizes are reset on each pass because RegEnumValueW overwrites them with the lengths it
    // returned.
    DWORD nameChars = static_cast<DWORD>(name.size());
    // One character is held back so the data always has room after the bytes written.
    DWORD dataBytes = static_cast<DWORD>((data.size() - 1) * sizeof(wchar_t));
    DWORD type = 0;
    if (RegEnumValueW(key, index, name.data(), &nameChars, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                      &dataBytes) != ERROR_SUCCESS ||
        type != REG_SZ) {
      // Values that fail to read or are not strings are skipped. If all are skipped, the result is
      // an empty text rather than nothing.
      continue;
    }
    // The entry's length is bounded by the bytes returned, so it never runs past the data even
    // without a terminator.
    list.Append(std::wstring(data.c_str(), wcsnlen(data.c_str(), dataBytes / sizeof(wchar_t))));
  }
  RegCloseKey(key);
  return list.Text();
}

// Only the baud rate changes, starting from the driver's current state. LineSettings is updated
// only after SetCommState succeeds.
bool CPortSerial::SetBaudRate(std::int32_t baud) {
  DCB settings = {};
  settings.DCBlength = sizeof(settings);
  if (!GetCommState(Device, &settings)) return false;
  settings.BaudRate = static_cast<DWORD>(baud);
  if (!SetCommState(Device, &settings)) return false;
  LineSettings = settings;
  return true;
}

namespace {

// The reader thread's own records: a pending read and, where the driver can
// wait for them, a pending line-event wait. Whatever is still pending when the
// thread ends is cancelled and completed before the records go away.
class SerialReader {
 public:
  // The device handle is copied once: the reader works on the handle it started with.
  explicit SerialReader(CPortSerial& port) : port_(port), device_(port.Device) {}
  ~SerialReader() {
    if (lineArmed_) CancelPending(device_, line_);
    if (readArmed_) CancelPending(device_, read_);
  }
  SerialReader(const SerialReader&) = delete;
  SerialReader& operator=(const SerialReader&) = delete;

  void Run() {
    // If either record could not be set up, the reader ends without issuing any I/O.
    if (!line_.Valid() || !read_.Valid()) return;
    if (!SetCommMask(device_, kLineEvents)) {
      // Only an unsupported-operation error lets the reader run without line events. Any other
      // error ends it.
      if (!LineEventsUnsupported(GetLastError())) return;
      lineEvents_ = false;
    }
    if (!ArmLineWait() || !ArmRead()) return;
    for (;;) {
      HANDLE waits[WaitCount];
      ReaderWait what[WaitCount];
      DWORD count = 0;
      // The wait list is rebuilt on each pass, since line events may have been switched off.
      // what[] maps each slot back to its meaning.
      waits[count] = port_.Workers.StopEvent, what[count++] = WaitStop;
      if (lineEvents_) waits[count] = line_.Event(), what[count++] = WaitLine;
      waits[count] = read_.Event(), what[count++] = WaitRead;
      const DWORD signalled = WaitForMultipleObjects(count, waits, FALSE, INFINITE);
      if (signalled == WAIT_FAILED) return;
      // Results past the listed objects, such as abandoned waits, are ignored and the wait is
      // repeated.
      if (signalled >= WAIT_OBJECT_0 + count) continue;
      switch (what[signalled - WAIT_OBJECT_0]) {
        case WaitStop:
          return;
        case WaitLine:
          if (!LineEventCompleted()) return;
          break;
        case WaitRead:
          if (!ReadCompleted()) return;
          break;
        case WaitCount:
          return;
      }
    }
  }

 private:
  bool LineEventCompleted() {
    // The flag is cleared first so the destructor never cancels an operation that has already
    // completed.
    lineArmed_ = false;
    DWORD ignored = 0;
    if (!GetOverlappedResult(device_, &line_.Record, &ignored, FALSE)) return false;
    HandleLineEvents();
    return ArmLineWait();
  }

  bool ReadCompleted() {
    readArmed_ = false;
    DWORD n = 0;
    // A failed read, or one completing with 0 bytes, ends the reader.
    if (!GetOverlappedResult(device_, &read_.Record, &n, FALSE) || n == 0) return false;
    // Completed bytes are both kept for ReadFromPort and posted to the window.
    port_.Workers.Append(buffer_, n);
    port_.Workers.PostData(buffer_, n);
    return ArmRead();
  }

  void HandleLineEvents() {
    // CTS takes precedence: when both CTS and ERR are in one mask, the error is not cleared on
    // that pass.
    if (lineMask_ & EV_CTS) {
      port_.RefreshStatus();
      port_.Workers.PostStatus();
      PortTrace(L"Comm message IO_MSG_STATUS %d", port_.Status);
    } else if (lineMask_ & EV_ERR) {
      DWORD errors = 0;
      COMSTAT state = {};
      // This clears the driver's error state. The error flags and the queue counts are discarded.
      ClearCommError(device_, &errors, &state);
    }
  }

  bool ArmLineWait() {
    while (lineEvents_ && !port_.Workers.Stopping()) {
      // An event already pending completes at once and is handled inline, and the loop arms the
      // wait again.
      if (WaitCommEvent(device_, &lineMask_, line_.Fresh())) {
        HandleLineEvents();
        continue;
      }
      const DWORD error = GetLastError();
      if (error == ERROR_IO_PENDING) {
        lineArmed_ = true;
        return true;
      }
      if (!LineEventsUnsupported(error)) return false;
      // When line events turn out to be unsupported here, they are switched off and success is
      // reported unless stopping.
      lineEvents_ = false;
    }
    return !port_.Workers.Stopping();
  }

  // A chunk that arrives at once is kept but not posted to the window.
  bool ArmRead() {
    while (!port_.Workers.Stopping()) {
      DWORD n = 0;
      if (ReadFile(device_, buffer_, sizeof(buffer_), &n, read_.Fresh())) {
        if (n == 0) return false;
        port_.Workers.Append(buffer_, n);
        continue;
      }
      if (GetLastError() != ERROR_IO_PENDING) return false;
      readArmed_ = true;
      return true;
    }
    return false;
  }

  CPortSerial& port_;
  HANDLE device_;
  std::uint8_t buffer_[kReceiveBufferSize];
  OverlappedRecord line_;
  OverlappedRecord read_;
  DWORD lineMask_ = 0;
  bool lineEvents_ = true;
  bool lineArmed_ = false;
  bool readArmed_ = false;
};

}  // namespace

DWORD WINAPI CPortSerial::ReaderMain(void* param) {
  CPortSerial& port = *static_cast<CPortSerial*>(param);
  InterlockedExchange(&port.Workers.ReaderRunning, 1);
  PortTrace(L"~~~接收数据线程启动");
  // The temporary reader is destroyed at the end of this statement, cancelling its pending I/O,
  // before ReaderRunning drops to 0.
  SerialReader(port).Run();
  PortTrace(L"~~~接收数据线程退出");
  InterlockedExchange(&port.Workers.ReaderRunning, 0);
  return 0;
}

// Returns an unopened serial port; OpenPort must still be called before any I/O.
std::unique_ptr<CPort> MakePortSerial() { return std::make_unique<CPortSerial>(); }
