// PT_IO against the direct system call on the same target, in the same run:
// write throughput over TCP (a plain Winsock send loop to the same loopback
// printer) and over USB (WriteFile on the same test-driver device), and the
// round trip of one identity request and its reply over TCP. Ratios are
// printed with their targets, never asserted: throughput as PT_IO over direct
// (1.0 = as fast), the round trip as PT_IO time over direct time (1.0 = as
// quick). 1 KiB writes stand for a point-of-sale program's 48 KB receipt
// written in 1 KiB calls.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "FakePrinters.h"
#include "FakeUsbBus.h"
#include "BenchClock.h"
#include "BenchReport.h"
#include "quirnel.h"

namespace {

// Compare and the USB test both time each side this many times and keep its fastest run.
constexpr int kRepeats = 5;  // best of, alternating the two sides

// A run whose work returns false still yields its time, but the test is marked failed.
double Seconds(const std::function<bool()>& run) {
  bool ok = false;
  const double seconds = bench::Seconds([&] { ok = run(); });
  EXPECT_TRUE(ok);
  return seconds;
}

// Best times of the library side and the direct side, run alternately.
std::pair<double, double> Compare(const std::function<bool()>& library, const std::function<bool()>& direct) {
  // The 1e9-second start values make sure the first run replaces them.
  double best[2] = {1e9, 1e9};
  for (int i = 0; i < kRepeats; ++i) {
    best[0] = std::min(best[0], Seconds(library));
    best[1] = std::min(best[1], Seconds(direct));
  }
  return {best[0], best[1]};
}

// Sends total bytes in chunk-sized PT_IO calls, with no read buffer and zero read capacity. For
// example, 4,915,200 bytes in 1,024-byte chunks is 4,800 calls. A call that does not report
// PT_IO_WRITTEN with the full length ends the run with false.
bool WriteAll(PT_HANDLE port, const std::string& chunk, size_t total) {
  for (size_t sent = 0; sent < total; sent += chunk.size()) {
    int32_t n = static_cast<int32_t>(chunk.size()), none = 0;
    if (PT_IO(port, reinterpret_cast<const uint8_t*>(chunk.data()), &n, nullptr, &none) != PT_IO_WRITTEN ||
        n != int32_t(chunk.size()))
      return false;
  }
  return true;
}

// The identity round trip uses the fake printer line named "T", because the discard sink never
// sends a reply.
std::string PrinterPort() { return fakes::PrinterLine("T"); }

// Size 1024 gets the receipt label because both tests pick totals for it that are whole multiples
// of 48 KB.
std::string Label(const char* kind, size_t size) {
  if (size == 1024) return std::string(kind) + " 48 KB receipts in 1 KiB calls";
  return std::string(kind) + " write " + std::to_string(size) + " B";
}

// A loopback sink in this process that drains every connection at once, so
// that throughput measures the sender and not how fast a printer reads.
class DiscardSink {
 public:
  // Binding to port 0 lets the system pick a free loopback port, which getsockname then reads
  // back. If any step fails, port_ stays empty and no acceptor starts, and the tests check for
  // that with Port().empty().
  DiscardSink() {
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = std::to_string(ntohs(address.sin_port));
    acceptor_ = std::thread([this] { AcceptAll(); });
  }
  // Closing the listener makes the blocked accept fail, which ends AcceptAll. Each drain thread
  // ends only when its peer closes, so the clients must be closed before the sink is destroyed.
  ~DiscardSink() {
    closesocket(listener_);
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& t : drains_) t.join();
  }
  const std::string& Port() const { return port_; }

 private:
  // Starts one draining thread per accepted connection, holding lock_ while drains_ grows, until
  // accept fails.
  void AcceptAll() {
    for (;;) {
      const SOCKET s = accept(listener_, nullptr, nullptr);
      if (s == INVALID_SOCKET) return;
      std::lock_guard<std::mutex> hold(lock_);
      drains_.emplace_back([s] {
        // The 1 MiB buffer matches the largest chunk the TCP test sends.
        std::vector<char> buffer(1 << 20);
        while (recv(s, buffer.data(), int(buffer.size()), 0) > 0) {
        }
        closesocket(s);
      });
    }
  }

  SOCKET listener_ = INVALID_SOCKET;
  std::string port_;
  std::thread acceptor_;
  std::mutex lock_;
  std::vector<std::thread> drains_;
};

// Returns INVALID_SOCKET if resolving, creating or connecting fails. The caller closes the
// returned socket.
SOCKET ConnectDirect(const std::string& port) {
  addrinfo hints = {};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo("127.0.0.1", port.c_str(), &hints, &found) != 0) return INVALID_SOCKET;
  SOCKET s = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
  if (s != INVALID_SOCKET && connect(s, found->ai_addr, int(found->ai_addrlen)) != 0) {
    closesocket(s);
    s = INVALID_SOCKET;
  }
  freeaddrinfo(found);
  return s;
}

PT_HANDLE OpenTcp(const std::string& port) {
  // The port text is made only of digits, so widening it character by character keeps it intact.
  PT_HANDLE handle = PT_OpenPort((L"127.0.0.1:" + std::wstring(port.begin(), port.end())).c_str());
  if (handle) PT_SetTimeout(handle, 10000);
  return handle;
}

class PortBench : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
};

TEST_F(PortBench, TcpWriteThroughput) {
  constexpr size_t kTotal = 16 << 20;
  DiscardSink sink;
  ASSERT_FALSE(sink.Port().empty());
  for (size_t size : {size_t(64), size_t(1) << 10, size_t(4) << 10, size_t(64) << 10, size_t(1) << 20}) {
    const std::string chunk(size, 'w');
    // 64-byte writes send 1 MiB (kTotal / 16). 1 KiB writes send 100 receipts of 48 KB, which is
    // 4,915,200 bytes. Larger sizes send 16 MiB.
    const size_t total = size < 1024 ? kTotal / 16 : size == 1024 ? 48 * 1024 * 100 : kTotal;
    // Each size gets a fresh library port and direct socket, and both stay open for all repeats of
    // that size.
    PT_HANDLE port = OpenTcp(sink.Port());
    const SOCKET direct = ConnectDirect(sink.Port());
    ASSERT_TRUE(port && direct != INVALID_SOCKET);
    const auto [library, plain] = Compare([&] { return WriteAll(port, chunk, total); },
                                          [&] {
                                            for (size_t sent = 0; sent < total; sent += size)
                                              if (send(direct, chunk.data(), int(size), 0) != int(size)) return false;
                                            return true;
                                          });
    // The ratio is direct time over library time, so 0.8 means PT_IO reaches 80% of direct
    // throughput. Writes below 1 KiB are only reported.
    bench::Report(Label("TCP", size).c_str(), "MB/s", total / library / 1e6, total / plain / 1e6, plain / library,
                  size < 1024 ? bench::Reported() : bench::AtLeast(0.8));
    PT_ClosePort(port);
    closesocket(direct);
  }
}

TEST_F(PortBench, TcpIdentityRoundTrip) {
  constexpr int kTrips = 300;
  const std::string request = "\x1d\x49\x41", reply = "T-MODEL";
  PT_HANDLE port = OpenTcp(PrinterPort());
  const SOCKET direct = ConnectDirect(PrinterPort());
  ASSERT_TRUE(port && direct != INVALID_SOCKET);
  const auto [library, plain] = Compare(
      [&] {
        for (int i = 0; i < kTrips; ++i) {
          // capacity starts at the reply length, 7, and must come back as 7. The return value must
          // carry both the written and the read-data results.
          int32_t n = 3, capacity = int32_t(reply.size());
          uint8_t answer[16];
          if (PT_IO(port, reinterpret_cast<const uint8_t*>(request.data()), &n, answer, &capacity) !=
                  PT_IO_WRITTEN + PT_IO_READ_DATA ||
              capacity != int32_t(reply.size()))
            return false;
        }
        return true;
      },
      [&] {
        for (int i = 0; i < kTrips; ++i) {
          char answer[16];
          if (send(direct, request.data(), 3, 0) != 3) return false;
          // The reply may arrive in pieces, so recv is called until 7 bytes have come, each time
          // asking for at most the space left in the 16-byte buffer.
          for (int got = 0; got < int(reply.size());) {
            const int n = recv(direct, answer + got, int(sizeof answer) - got, 0);
            if (n <= 0) return false;
            got += n;
          }
        }
        return true;
      });
  // Per-trip microseconds are seconds / 300 * 1e6. The ratio is library time over direct time, so
  // 1.5 lets PT_IO take half again as long.
  bench::Report("TCP identity round trip (time)", "us", library / kTrips * 1e6, plain / kTrips * 1e6, library / plain,
                bench::AtMost(1.5));
  PT_ClosePort(port);
  closesocket(direct);
}

TEST_F(PortBench, UsbWriteThroughput) {
  const fakes::FakeUsbPrinter printer{L"VID_0483&PID_5720", L"BENCH001", 1, REG_DWORD, "U"};
  ASSERT_TRUE(fakes::PlugIn({printer}));
  const std::wstring device = L"\\\\.\\" + fakes::DevicePath(printer).substr(4);
  constexpr size_t kTotal = 4 << 20;
  for (size_t size : {size_t(64), size_t(1) << 10, size_t(4) << 10, size_t(64) << 10}) {
    const std::string chunk(size, 'u');
    // 64-byte writes send 262,144 bytes, 1 KiB writes send 48 KB × 40 = 1,966,080 bytes, and the
    // other sizes send 4 MiB.
    const size_t total = size < 1024 ? kTotal / 16 : size == 1024 ? 48 * 1024 * 40 : kTotal;
    double best[2] = {1e9, 1e9};
    for (int i = 0; i < kRepeats; ++i) {
      // The library port is closed before the direct handle opens in every repeat, so the two
      // never hold the device at the same time.
      PT_HANDLE port = PT_OpenPort(L"USBvid_0483&pid_5720:1");
      ASSERT_TRUE(port);
      PT_SetTimeout(port, 10000);
      best[0] = std::min(best[0], Seconds([&] { return WriteAll(port, chunk, total); }));
      PT_ClosePort(port);
      const HANDLE direct = CreateFileW(device.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(direct, INVALID_HANDLE_VALUE);
      best[1] = std::min(best[1], Seconds([&] {
                           for (size_t sent = 0; sent < total; sent += size) {
                             DWORD n = 0;
                             if (!WriteFile(direct, chunk.data(), DWORD(size), &n, nullptr) || n != size) return false;
                           }
                           return true;
                         }));
      CloseHandle(direct);
    }
    // As in the TCP test, the ratio is the direct time over the library time.
    bench::Report(Label("USB", size).c_str(), "MB/s", total / best[0] / 1e6, total / best[1] / 1e6, best[1] / best[0],
                  size < 1024 ? bench::Reported() : bench::AtLeast(0.8));
  }
}

}  // namespace
