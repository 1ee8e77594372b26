/*
 * Drives a USB printer through its device interface: OpenPort finds the device path by a filter
 * and the printer port number, opens it for overlapped I/O and starts the PortWorkers reader and
 * writer threads. Writes go through PortWriter on the file channel. The reader thread keeps one
 * read pending and appends each chunk both to the port's own buffer and to a receive buffer that
 * every USB port shares, which is where ReadFromPort takes bytes from.
 */
#include "PortUSB.h"

#include <algorithm>
#include <cstdio>

#include "PortRules.h"
#include "PortKinds.h"
#include "PortTrace.h"
#include "UsbPrinterDevices.h"
#include "UsbRules.h"

namespace {

constexpr DWORD kIoctlUsbprintGetLptStatus = 0x220030;
constexpr DWORD kStatusReplySize = 128;
constexpr DWORD kChunkSize = 4096;
// Milliseconds the reader waits after a read that failed or brought nothing, before it issues the
// next one.
constexpr DWORD kRetryPause = 10;

// What every USB port's reader appends to and every USB port's ReadFromPort
// takes from. Its own lock: two USB ports open at once append from two reader
// threads, which their per-port locks would not keep apart.
struct SharedUsbReceive {
  ReceiveBuffer<1024> Bytes;
  SRWLOCK Lock = SRWLOCK_INIT;
};
SharedUsbReceive TheUsbReceive;

class SharedLocked {
 public:
  SharedLocked() { AcquireSRWLockExclusive(&TheUsbReceive.Lock); }
  ~SharedLocked() { ReleaseSRWLockExclusive(&TheUsbReceive.Lock); }
  SharedLocked(const SharedLocked&) = delete;
  SharedLocked& operator=(const SharedLocked&) = delete;
};

// The device path of the present printer that matches the filter and has the
// port number, or empty.
std::wstring FindPrinter(const std::wstring& filter, std::int32_t portNumber) {
  // An empty filter matches every path, since find of an empty string returns 0; the first path
  // that also lists portNumber wins, and returning false stops the enumeration there.
  std::wstring found;
  ForEachUsbDevicePath([&](const std::wstring& path) {
    if (path.find(filter) == std::wstring::npos) return true;
    const std::vector<DWORD> numbers = PrinterPortNumbers(path);
    if (std::find(numbers.begin(), numbers.end(), static_cast<DWORD>(portNumber)) == numbers.end()) return true;
    found = path;
    return false;
  });
  return found;
}

}  // namespace

CPortUSB::CPortUSB() : CPort(PortKindUSB), Workers(*this, PortWriter::Channel::File, L"~~~发送数据线程结束") {}

CPortUSB::~CPortUSB() { ClosePort(); }

std::int32_t CPortUSB::OpenPort(const std::wstring& name) {
  const UsbPortName parsed = ParseUsbPortName(name);
  const std::wstring path = FindPrinter(parsed.Filter, parsed.PortNumber);
  if (path.empty()) return 0;
  const HANDLE device = CreateFileW(UsbOpenPath(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  if (device == INVALID_HANDLE_VALUE) return 0;
  BindToCompletionPort(device);
  // Device must be set before the threads start, since the reader issues its first read on it at
  // once.
  Device = device;
  if (!Workers.MakeEvents() || !Workers.Start(ReaderMain, this)) {
    Workers.Stop();
    CloseHandle(Device);
    Device = nullptr;
    return 0;
  }
  Open = 1;
  RefreshStatus();
  Workers.PostStatus();
  SharedLocked hold;
  // Empties the buffer that every USB port shares, dropping whatever any port left unread.
  TheUsbReceive.Bytes.Clear();
  return 1;
}

std::int32_t CPortUSB::ClosePort() {
  if (!Open) return 1;
  // Queued writes get up to Timeout to finish, and Stop then cancels a write still in flight. The
  // handle is closed only after both threads, which use it, have ended.
  Workers.Writer.Drain(Timeout);
  Workers.Stop();
  CloseHandle(Device);
  Device = nullptr;
  Open = 0;
  return 1;
}

std::int32_t CPortUSB::WriteToPort(const std::uint8_t* data, std::int32_t length) {
  return Workers.Writer.Write(data, length, Timeout);
}

void CPortUSB::RefreshStatus() {
  if (!Open) {
    Status = PT_STATUS_UNKNOWN;
    return;
  }
  std::uint8_t reply[kStatusReplySize] = {};
  DWORD returned = 0;
  OverlappedRecord record;
  BOOL done = record.Valid() && DeviceIoControl(Device, kIoctlUsbprintGetLptStatus, nullptr, 0, reply,
                                                kStatusReplySize, &returned, record.Fresh());
  // The call may finish at once (done true) or go pending; any other failure falls through to the
  // report below with its own error code.
  if (!done && record.Valid() && GetLastError() == ERROR_IO_PENDING) {
    // A printer that never answers must not hold the caller beyond the timeout.
    if (record.Wait(static_cast<DWORD>(Timeout))) {
      done = GetOverlappedResult(Device, &record.Record, &returned, FALSE);
    } else {
      CancelPending(Device, record);
      // Set so that the failure report shows a timeout rather than the code the cancel left
      // behind.
      SetLastError(WAIT_TIMEOUT);
    }
  }
  const DWORD error = GetLastError();
  if (!done) {
    std::printf("Get status failure, Code=%d\n", static_cast<int>(error));
    Status = PT_STATUS_UNKNOWN;
    return;
  }
  std::printf("Get status success, length=%d\n", static_cast<int>(returned));
  Status = UsbStatusFromReply(returned ? std::optional<std::uint8_t>(reply[0]) : std::nullopt);
}

std::uint32_t CPortUSB::ReadFromPort(std::uint8_t* buffer, std::int32_t length) {
  WaitForReceived(
      Timeout,
      [&] {
        SharedLocked hold;
        return ReadWaitSatisfied(TheUsbReceive.Bytes.Count(), length);
      },
      [](std::int32_t ms) { Sleep(static_cast<DWORD>(ms)); });
  // The port lock is taken first, then the shared lock, which is the same order AppendChunk uses;
  // so the reader and a caller here cannot each hold one lock and wait for the other.
  PortWorkers::Locked port(Workers.Lock);
  SharedLocked hold;
  PortTrace(L"ReadFromPort:Copy buffer 1(%d)2(%d)Object=%06x", length, Received.Count(), this);
  return TheUsbReceive.Bytes.Take(buffer, static_cast<std::uint32_t>(length));
}

std::optional<std::wstring> CPortUSB::ListPorts(const std::wstring& filter) {
  // Each matching path adds only the first port number it reports, and paths with none are passed
  // over. Finding nothing at all, or a failed enumeration, gives nullopt.
  PortListText list;
  const bool enumerated = ForEachUsbDevicePath([&](const std::wstring& path) {
    if (path.find(filter) == std::wstring::npos) return true;
    const std::vector<DWORD> numbers = PrinterPortNumbers(path);
    if (numbers.empty()) return true;
    list.Append(std::to_wstring(numbers.front()));
    return true;
  });
  if (!enumerated || list.Text().empty()) return std::nullopt;
  return list.Text();
}

DWORD WINAPI CPortUSB::ReaderMain(void* param) {
  static_cast<CPortUSB*>(param)->RunReader();
  return 0;
}

// Issues reads until one is pending. Chunks that arrive at once are kept
// without a window notification. False: the reader ends.
bool CPortUSB::ArmRead(OverlappedRecord& record, std::uint8_t* chunk) {
  // Zero bytes at once, any error other than pending, or Stopping() all return false, so no read
  // is left pending in those cases.
  while (!Workers.Stopping()) {
    DWORD n = 0;
    if (ReadFile(Device, chunk, kChunkSize, &n, record.Fresh())) {
      if (n == 0) return false;
      AppendChunk(chunk, n);
      continue;
    }
    return GetLastError() == ERROR_IO_PENDING;
  }
  return false;
}

void CPortUSB::RunReader() {
  InterlockedExchange(&Workers.ReaderRunning, 1);
  PortTrace(L"~~~接收数据线程启动");
  std::uint8_t chunk[kChunkSize];
  OverlappedRecord record;
  // When armed is true, a read is pending in record with chunk as its buffer; the wait below and
  // the final cancel rely on that.
  bool armed = record.Valid() && ArmRead(record, chunk);
  while (armed) {
    const HANDLE waits[] = {Workers.StopEvent, record.Event()};
    const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (woke == WAIT_OBJECT_0 + 1) {
      DWORD n = 0;
      // Only a completed read that brought bytes reaches the window. A failed or empty one is
      // followed by a short pause, so a device that keeps failing does not spin this thread.
      if (GetOverlappedResult(Device, &record.Record, &n, FALSE) && n > 0) {
        AppendChunk(chunk, n);
        Workers.PostData(chunk, n);
      } else {
        Sleep(kRetryPause);
      }
      armed = ArmRead(record, chunk);
      continue;
    }
    if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) break;
  }
  // Leaving with a read in flight: it must end before chunk and record go.
  if (armed) CancelPending(Device, record);
  PortTrace(L"---接收数据线程退出");
  InterlockedExchange(&Workers.ReaderRunning, 0);
}

void CPortUSB::AppendChunk(const std::uint8_t* data, std::uint32_t n) {
  // The port lock is held over both appends: Received is the port's own buffer, while the shared
  // one is what ReadFromPort takes from.
  PortWorkers::Locked port(Workers.Lock);
  Received.Append(data, n);
  SharedLocked hold;
  TheUsbReceive.Bytes.Append(data, n);
  PortTrace(L"3_READ:data(len=%d,total=%d,Port=%06x)", n, Received.Count(), this);
}

std::unique_ptr<CPort> MakePortUSB() { return std::make_unique<CPortUSB>(); }
