#include "PortEthernet.h"

#include <ws2tcpip.h>

#include <cstdio>
#include <memory>

#include "PortKinds.h"
#include "PortTrace.h"
#include "TcpPortName.h"

namespace {

constexpr long kConnectSeconds = 5;
constexpr DWORD kReadMilliseconds = 5000;
constexpr DWORD kChunkSize = 4096;
constexpr DWORD kRetryPause = 10;
constexpr DWORD kWindowAcknowledge = 1000;

// A manual-reset event for a member, made once per object.
bool MakeOnce(HANDLE& event) {
  if (!event) event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return event != nullptr;
}

std::string Ansi(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return "";
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(size) - 1);
  return out;
}

void Report(const char* format) { std::printf(format, WSAGetLastError()); }

// Waits up to seconds for a connection being made to complete. A refused
// connection ends the wait at once.
bool WaitForConnection(SOCKET s, long seconds) {
  fd_set connected, failed;
  FD_ZERO(&connected);
  FD_ZERO(&failed);
  FD_SET(s, &connected);
  FD_SET(s, &failed);
  timeval limit = {seconds, 0};
  return select(0, nullptr, &connected, &failed, &limit) > 0 && FD_ISSET(s, &connected);
}

struct AddressList {
  addrinfo* First = nullptr;
  ~AddressList() {
    if (First) freeaddrinfo(First);
  }
};

}  // namespace

CPortEthernet::CPortEthernet()
    : CPort(PortKindEthernet), Workers(*this, PortWriter::Channel::Socket, L"----发送数据线程退出") {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
}

CPortEthernet::~CPortEthernet() {
  ClosePort();
  for (HANDLE event : {ArrivedEvent, WindowChangedEvent, WindowSeenEvent})
    if (event) CloseHandle(event);
}

// With no receive pending, nothing else notices the printer closing the
// connection: look whether the socket reads as ended, taking nothing.
void CPortEthernet::RefreshStatus() {
  if (!Open || PeerClosed || ReceiveArmed) return;
  const SOCKET s = Socket();
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(s, &readable);
  timeval now = {0, 0};
  if (select(0, &readable, nullptr, nullptr, &now) != 1) return;
  char first = 0;
  const int peeked = recv(s, &first, 1, MSG_PEEK);
  if (peeked == 0 || (peeked == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK)) PrinterClosed();
}

void CPortEthernet::WindowChanged() {
  // A reader that has ended (the printer closed the connection) answers nobody.
  if (!Open || !Workers.ReaderRunning) return;
  ResetEvent(WindowSeenEvent);
  SetEvent(WindowChangedEvent);
  // The reader starts or stops receiving before the next read chooses its way.
  WaitForSingleObject(WindowSeenEvent, kWindowAcknowledge);
}

bool CPortEthernet::Connect(const std::wstring& name) {
  const std::optional<TcpPortName> parsed = ParseTcpPortName(name);
  if (!parsed) return false;
  addrinfo hints = {};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  AddressList found;
  if (getaddrinfo(Ansi(parsed->Host).c_str(), Ansi(parsed->Service).c_str(), &hints, &found.First) != 0 || !found.First)
    return false;
  const addrinfo& first = *found.First;
  const SOCKET s = socket(first.ai_family, first.ai_socktype, first.ai_protocol);
  if (s == INVALID_SOCKET) {
    Report("socket failed with error: %d\n");
    return false;
  }
  u_long nonBlocking = 1, blocking = 0;
  ioctlsocket(s, FIONBIO, &nonBlocking);
  connect(s, first.ai_addr, static_cast<int>(first.ai_addrlen));
  if (!WaitForConnection(s, kConnectSeconds) || ioctlsocket(s, FIONBIO, &blocking) != 0) {
    closesocket(s);
    return false;
  }
  BindToCompletionPort(reinterpret_cast<HANDLE>(s));
  Device = reinterpret_cast<void*>(s);
  Open = 1;
  return true;
}

std::int32_t CPortEthernet::OpenPort(const std::wstring& name) {
  if (!Connect(name)) return 0;
  PeerClosed = false;
  if (!MakeOnce(ArrivedEvent) || !MakeOnce(WindowChangedEvent) || !MakeOnce(WindowSeenEvent) ||
      !ReadRecord.Valid() || !Workers.MakeEvents() || !Workers.Start(ReaderMain, this)) {
    Workers.Stop();
    closesocket(Socket());
    Device = nullptr;
    Open = 0;
    return 0;
  }
  Open = 1;
  Status = PT_STATUS_READY;
  Workers.PostStatus();
  return 1;
}

std::int32_t CPortEthernet::ClosePort() {
  if (!Open) return 1;
  Workers.Writer.Drain(Timeout);
  Workers.Stop();
  closesocket(Socket());
  Device = nullptr;
  Open = 0;
  Status = PT_STATUS_UNKNOWN;
  return 1;
}

std::int32_t CPortEthernet::WriteToPort(const std::uint8_t* data, std::int32_t length) {
  return Workers.Writer.Write(data, length, Timeout);
}

// Bytes the reader took in come first. While a window wants IO_MSG_DATA the
// reader keeps a receive pending, so arriving bytes complete its receive
// rather than one made here: wait for them in the receive buffer. Otherwise
// receive here, on the caller's thread. Either way a read waits up to 5
// seconds (the port's timeout does not apply), bytes beyond length stay for
// the next read, and once the printer has closed the connection a read
// returns at once.
std::uint32_t CPortEthernet::ReadFromPort(std::uint8_t* buffer, std::int32_t length) {
  if (!Open) return 0;
  const ULONGLONG deadline = GetTickCount64() + kReadMilliseconds;
  for (;;) {
    bool readerReceives = false;
    {
      PortWorkers::Locked hold(Workers.Lock);
      if (Received.Count() != 0 || PeerClosed)
        return Received.TakeFront(buffer, static_cast<std::uint32_t>(length));
      ResetEvent(ArrivedEvent);
      readerReceives = ReceiveArmed || Window;
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return 0;
    const auto left = static_cast<DWORD>(deadline - now);
    if (!readerReceives) return ReceiveHere(buffer, length, left);
    if (WaitForSingleObject(ArrivedEvent, left) == WAIT_FAILED) return 0;
  }
}

// One receive of at most length bytes, waited for up to milliseconds.
std::uint32_t CPortEthernet::ReceiveHere(std::uint8_t* buffer, std::int32_t length, DWORD milliseconds) {
  const SOCKET s = Socket();
  WSABUF into = {static_cast<ULONG>(length), reinterpret_cast<char*>(buffer)};
  DWORD n = 0, flags = 0;
  if (WSARecv(s, &into, 1, &n, &flags, ReadRecord.Fresh(), nullptr) == SOCKET_ERROR) {
    if (WSAGetLastError() != WSA_IO_PENDING) return 0;
    // Bytes that came just before the cancel are the reader's all the same.
    if (!ReadRecord.Wait(milliseconds)) return CancelPending(reinterpret_cast<HANDLE>(s), ReadRecord);
  }
  if (!WSAGetOverlappedResult(s, &ReadRecord.Record, &n, FALSE, &flags)) return 0;
  if (n == 0) PrinterClosed();
  ReceivedTotal += n;
  return n;
}

void CPortEthernet::PrinterClosed() {
  std::printf("WSARecv receive 0 means Socket be closed\n");
  Status = PT_STATUS_UNKNOWN;
  PeerClosed = true;
}

std::optional<std::wstring> CPortEthernet::ListPorts(const std::wstring&) { return std::nullopt; }

DWORD WINAPI CPortEthernet::ReaderMain(void* param) {
  static_cast<CPortEthernet*>(param)->RunReader();
  return 0;
}

// Posts a receive. False: the reader ends.
bool CPortEthernet::ArmReceive(OverlappedRecord& record, WSABUF& chunk) {
  if (Workers.Stopping()) return false;
  DWORD received = 0, flags = 0;
  if (WSARecv(Socket(), &chunk, 1, &received, &flags, record.Fresh(), nullptr) == SOCKET_ERROR &&
      WSAGetLastError() != WSA_IO_PENDING) {
    Report("WSARecv failed with error: %d\n");
    // A connection that takes no receive is gone (reset, say): reads must
    // not wait for a reader that ends here.
    PrinterClosed();
    return false;
  }
  return true;
}

// Keeps a receive pending while the port has a window (for IO_MSG_DATA);
// without one it waits for a window, and reads receive themselves.
void CPortEthernet::RunReader() {
  InterlockedExchange(&Workers.ReaderRunning, 1);
  PortTrace(L"~~~接收数据线程启动");
  const SOCKET s = Socket();
  auto bytes = std::make_unique<std::uint8_t[]>(kChunkSize);
  WSABUF chunk = {kChunkSize, reinterpret_cast<char*>(bytes.get())};
  OverlappedRecord record;
  bool armed = false;
  bool running = record.Valid();
  while (running) {
    const bool wanted = Window != nullptr;
    if (wanted && !armed && !(armed = ArmReceive(record, chunk))) break;
    if (!wanted && armed) {
      // Bytes that came just before the cancel are kept for the next read.
      const DWORD n = CancelPending(reinterpret_cast<HANDLE>(s), record);
      armed = false;
      if (n) Workers.Append(bytes.get(), n);
    }
    ReceiveArmed = armed;
    SetEvent(ArrivedEvent);
    SetEvent(WindowSeenEvent);
    const HANDLE waits[] = {Workers.StopEvent, WindowChangedEvent, record.Event()};
    const DWORD woke = WSAWaitForMultipleEvents(armed ? 3 : 2, waits, FALSE, WSA_INFINITE, TRUE);
    if (woke == WSA_WAIT_EVENT_0 + 1) {
      ResetEvent(WindowChangedEvent);
    } else if (woke == WSA_WAIT_EVENT_0 + 2) {
      armed = false;
      running = ReceiveCompleted(record, bytes.get());
    } else if (woke == WSA_WAIT_EVENT_0 || woke == WSA_WAIT_FAILED) {
      break;
    }
  }
  if (armed) CancelPending(reinterpret_cast<HANDLE>(s), record);
  ReceiveArmed = false;
  SetEvent(ArrivedEvent);
  PortTrace(L"---接收数据线程退出");
  InterlockedExchange(&Workers.ReaderRunning, 0);
}

// A completed receive of the reader. False: the printer closed the connection.
bool CPortEthernet::ReceiveCompleted(OverlappedRecord& record, const std::uint8_t* bytes) {
  DWORD n = 0, flags = 0;
  const BOOL done = WSAGetOverlappedResult(Socket(), &record.Record, &n, FALSE, &flags);
  ResetEvent(record.Event());
  if (!done) {
    Report("WSARecv operation failed with error: %d\n");
    Sleep(kRetryPause);
    return true;
  }
  if (n == 0) {
    PrinterClosed();
    return false;
  }
  Workers.Append(bytes, n);
  SetEvent(ArrivedEvent);
  Workers.PostData(bytes, n);
  return true;
}

std::unique_ptr<CPort> MakePortEthernet() { return std::make_unique<CPortEthernet>(); }
