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

CPortEthernet::CPortEthernet() : CPort(PortKindEthernet), Workers(*this) {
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
  Device = reinterpret_cast<void*>(s);
  Open = 1;
  return true;
}

std::int32_t CPortEthernet::OpenPort(const std::wstring& name) {
  if (!Connect(name)) return 0;
  if (ArrivedEvent) CloseHandle(ArrivedEvent);
  ArrivedEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!ArrivedEvent || !Workers.MakeEvents() || !Workers.Start(ReaderMain, this, WriterMain, this)) {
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
  Workers.Stop();
  closesocket(Socket());
  Device = nullptr;
  Open = 0;
  Status = PT_STATUS_UNKNOWN;
  return 1;
}

std::int32_t CPortEthernet::WriteToPort(WriteData data, std::int32_t length) {
  return Workers.Write(data, length, Timeout);
}

// The reader thread keeps a receive pending at all times, so arriving bytes
// complete its receive rather than one made here (a receive of our own could
// even wait behind it for ever): take them from the receive buffer, waiting
// as long as a receive would have (the port's timeout does not apply).
std::uint32_t CPortEthernet::ReadFromPort(std::uint8_t* buffer, std::int32_t length) {
  if (!Open) return 0;
  const ULONGLONG deadline = GetTickCount64() + kReadMilliseconds;
  for (;;) {
    {
      PortWorkers::Locked hold(Workers.Lock);
      if (Received.Count() != 0) return Received.Take(buffer, static_cast<std::uint32_t>(length));
      ResetEvent(ArrivedEvent);
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline || WaitForSingleObject(ArrivedEvent, static_cast<DWORD>(deadline - now)) == WAIT_FAILED)
      return 0;
  }
}

std::optional<std::wstring> CPortEthernet::ListPorts(const std::wstring&) { return std::nullopt; }

DWORD WINAPI CPortEthernet::WriterMain(void* param) {
  static_cast<CPortEthernet*>(param)->RunWriter();
  return 0;
}

void CPortEthernet::RunWriter() {
  Workers.WriterStarted();
  WSAOVERLAPPED record = {};
  record.hEvent = WSACreateEvent();
  if (record.hEvent != WSA_INVALID_EVENT) {
    Workers.ServeWrites([&](const std::uint8_t* data, DWORD length) { return Send(data, length, record); });
    WSACloseEvent(record.hEvent);
  }
  Workers.WriterEnded(L"----发送数据线程退出");
}

// One overlapped send of the whole request; a send that completed at once
// needs no wait. A send still in flight when the wait gives up is cancelled
// and completed, so that its record and the request's buffer can be used
// again.
bool CPortEthernet::Send(const std::uint8_t* data, DWORD length, WSAOVERLAPPED& record) {
  const SOCKET s = Socket();
  WSABUF buffer = {length, reinterpret_cast<char*>(const_cast<std::uint8_t*>(data))};
  DWORD sent = 0, flags = 0;
  WSAResetEvent(record.hEvent);
  if (WSASend(s, &buffer, 1, &sent, 0, &record, nullptr) == SOCKET_ERROR) {
    if (WSAGetLastError() != WSA_IO_PENDING) {
      Report("WSASend failed with error: %d\n");
      return false;
    }
    const DWORD woke = WSAWaitForMultipleEvents(1, &record.hEvent, TRUE, static_cast<DWORD>(Timeout), TRUE);
    if (woke == WSA_WAIT_FAILED || woke == WSA_WAIT_TIMEOUT) {
      Report(woke == WSA_WAIT_FAILED ? "WSAWaitForMultipleEvents failed with error: %d\n"
                                     : "WSAWaitForMultipleEvents timeout with error: %d\n");
      CancelIoEx(reinterpret_cast<HANDLE>(s), &record);
      WSAGetOverlappedResult(s, &record, &sent, TRUE, &flags);
      return false;
    }
  }
  if (!WSAGetOverlappedResult(s, &record, &sent, FALSE, &flags)) {
    Report("WSASend failed with error: %d\n");
    return false;
  }
  return true;
}

DWORD WINAPI CPortEthernet::ReaderMain(void* param) {
  static_cast<CPortEthernet*>(param)->RunReader();
  return 0;
}

// Posts a receive. False: the reader ends.
bool CPortEthernet::ArmReceive(WSAOVERLAPPED& record, WSABUF& chunk) {
  if (Workers.Stopping()) return false;
  DWORD received = 0, flags = 0;
  if (WSARecv(Socket(), &chunk, 1, &received, &flags, &record, nullptr) == SOCKET_ERROR &&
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
  WSAOVERLAPPED record = {};
  record.hEvent = WSACreateEvent();
  bool armed = record.hEvent != WSA_INVALID_EVENT && ArmReceive(record, chunk);
  while (armed) {
    const HANDLE waits[] = {Workers.StopEvent, record.hEvent};
    const DWORD woke = WSAWaitForMultipleEvents(2, waits, FALSE, WSA_INFINITE, TRUE);
    if (woke == WSA_WAIT_EVENT_0 + 1) {
      DWORD n = 0, flags = 0;
      const BOOL done = WSAGetOverlappedResult(s, &record, &n, FALSE, &flags);
      WSAResetEvent(record.hEvent);
      if (!done) {
        Report("WSARecv operation failed with error: %d\n");
        Sleep(kRetryPause);
      } else if (n == 0) {
        std::printf("WSARecv receive 0 means Socket be closed\n");
        Status = PT_STATUS_UNKNOWN;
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
  if (armed) {
    DWORD n = 0, flags = 0;
    CancelIoEx(reinterpret_cast<HANDLE>(s), &record);
    WSAGetOverlappedResult(s, &record, &n, TRUE, &flags);
  }
  if (record.hEvent != WSA_INVALID_EVENT) WSACloseEvent(record.hEvent);
  PortTrace(L"---接收数据线程退出");
  InterlockedExchange(&Workers.ReaderRunning, 0);
}

std::unique_ptr<CPort> MakePortEthernet() { return std::make_unique<CPortEthernet>(); }
