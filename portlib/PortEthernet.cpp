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
  if (ArrivedEvent) CloseHandle(ArrivedEvent);
}

void CPortEthernet::RefreshStatus() {}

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
  if (ArrivedEvent) CloseHandle(ArrivedEvent);
  ArrivedEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  PeerClosed = false;
  if (!ArrivedEvent || !Workers.MakeEvents() || !Workers.Start(ReaderMain, this)) {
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

std::int32_t CPortEthernet::WriteToPort(WriteData data, std::int32_t length) {
  return Workers.Writer.Write(data, length, Timeout);
}

// The reader thread keeps a receive pending at all times, so arriving bytes
// complete its receive rather than one made here (a receive of our own could
// even wait behind it for ever): take them from the receive buffer, waiting
// as long as a receive would have (the port's timeout does not apply). As
// with one receive, bytes beyond length stay for the next read, and once the
// printer has closed the connection a read returns at once.
std::uint32_t CPortEthernet::ReadFromPort(std::uint8_t* buffer, std::int32_t length) {
  if (!Open) return 0;
  const ULONGLONG deadline = GetTickCount64() + kReadMilliseconds;
  for (;;) {
    {
      PortWorkers::Locked hold(Workers.Lock);
      if (Received.Count() != 0 || PeerClosed)
        return Received.TakeFront(buffer, static_cast<std::uint32_t>(length));
      ResetEvent(ArrivedEvent);
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline || WaitForSingleObject(ArrivedEvent, static_cast<DWORD>(deadline - now)) == WAIT_FAILED)
      return 0;
  }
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
    return false;
  }
  return true;
}

void CPortEthernet::RunReader() {
  InterlockedExchange(&Workers.ReaderRunning, 1);
  PortTrace(L"~~~接收数据线程启动");
  const SOCKET s = Socket();
  auto bytes = std::make_unique<std::uint8_t[]>(kChunkSize);
  WSABUF chunk = {kChunkSize, reinterpret_cast<char*>(bytes.get())};
  OverlappedRecord record;
  bool armed = record.Valid() && ArmReceive(record, chunk);
  while (armed) {
    const HANDLE waits[] = {Workers.StopEvent, record.Event()};
    const DWORD woke = WSAWaitForMultipleEvents(2, waits, FALSE, WSA_INFINITE, TRUE);
    if (woke == WSA_WAIT_EVENT_0 + 1) {
      DWORD n = 0, flags = 0;
      const BOOL done = WSAGetOverlappedResult(s, &record.Record, &n, FALSE, &flags);
      ResetEvent(record.Event());
      if (!done) {
        Report("WSARecv operation failed with error: %d\n");
        Sleep(kRetryPause);
      } else if (n == 0) {
        std::printf("WSARecv receive 0 means Socket be closed\n");
        Status = PT_STATUS_UNKNOWN;
        PeerClosed = true;
        SetEvent(ArrivedEvent);
        armed = false;
        break;
      } else {
        Workers.Append(bytes.get(), n);
        SetEvent(ArrivedEvent);
        Workers.PostData(bytes.get(), n);
      }
      armed = ArmReceive(record, chunk);
      continue;
    }
    if (woke == WSA_WAIT_EVENT_0 || woke == WSA_WAIT_FAILED) break;
  }
  if (armed) CancelPending(reinterpret_cast<HANDLE>(s), record);
  PortTrace(L"---接收数据线程退出");
  InterlockedExchange(&Workers.ReaderRunning, 0);
}

std::unique_ptr<CPort> MakePortEthernet() { return std::make_unique<CPortEthernet>(); }
