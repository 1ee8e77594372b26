// Bytes per second of PT_IO writes against the direct Win32 call on the same
// target in the same run: a file port against WriteFile, a serial port (COM5,
// see tests/unit/portlib/with-lines) against overlapped WriteFile. Prints one
// ratio per target and write size with its target, and the chunked case of a
// point-of-sale program (a 48 KB receipt in 1 KiB PT_IO calls); each figure
// is the best of nine alternating rounds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchReport.h"
#include "quirnel.h"

namespace {

using Writer = std::function<bool(const std::uint8_t*, DWORD)>;

// Best of this many alternating rounds: other work on the machine only ever
// makes a round slower.
constexpr int kRounds = 9;

// Bytes per second writing total bytes in writes of size.
double Throughput(const Writer& write, std::size_t size, std::size_t total) {
  std::vector<std::uint8_t> block(size, 'x');
  bool ok = true;
  const double seconds = bench::Seconds([&] {
    for (std::size_t done = 0; ok && done < total; done += size) ok = write(block.data(), DWORD(size));
  });
  return ok ? double(total) / seconds : 0.0;
}

Writer PortWriter(PT_HANDLE port) {
  return [port](const std::uint8_t* data, DWORD size) {
    std::int32_t length = std::int32_t(size);
    return PT_IO(port, data, &length, nullptr, nullptr) == PT_IO_WRITTEN && length == std::int32_t(size);
  };
}

double PortRound(const std::wstring& name, std::size_t size, std::size_t total) {
  PT_HANDLE port = PT_OpenPort(name.c_str());
  if (!port) return 0.0;
  PT_SetTimeout(port, 10000);
  const double rate = Throughput(PortWriter(port), size, total);
  PT_ClosePort(port);
  return rate;
}

double DirectFileRound(const std::wstring& path, std::size_t size, std::size_t total) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0.0;
  const double rate = Throughput(
      [file](const std::uint8_t* data, DWORD n) {
        DWORD written = 0;
        return WriteFile(file, data, n, &written, nullptr) && written == n;
      },
      size, total);
  CloseHandle(file);
  return rate;
}

double DirectSerialRound(const std::wstring& device, std::size_t size, std::size_t total) {
  HANDLE line = CreateFileW(device.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OVERLAPPED, nullptr);
  if (line == INVALID_HANDLE_VALUE) return 0.0;
  OVERLAPPED record = {};
  record.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const double rate = Throughput(
      [&](const std::uint8_t* data, DWORD n) {
        DWORD written = 0;
        if (!WriteFile(line, data, n, &written, &record)) {
          if (GetLastError() != ERROR_IO_PENDING || !GetOverlappedResult(line, &record, &written, TRUE)) return false;
        }
        return written == n;
      },
      size, total);
  CloseHandle(record.hEvent);
  CloseHandle(line);
  return rate;
}

void Compare(const std::string& what, const std::function<double()>& direct, const std::function<double()>& port,
             bench::Target target) {
  double bestDirect = 0, bestPort = 0;
  // Each side goes first in every other round: the first one leaves the
  // second a file of dirty pages to replace.
  for (int round = 0; round < kRounds; ++round) {
    if (round % 2) bestPort = std::max(bestPort, port());
    bestDirect = std::max(bestDirect, direct());
    if (round % 2 == 0) bestPort = std::max(bestPort, port());
  }
  bench::Report(what.c_str(), "MB/s", bestPort / 1e6, bestDirect / 1e6, bestDirect > 0 ? bestPort / bestDirect : 0.0,
                target);
}

// What each write size is held to: 64-byte writes are only reported.
bench::Target TargetFor(std::size_t size, double ratio) {
  return size < 1024 ? bench::Reported() : bench::AtLeast(ratio);
}

std::string Label(const char* kind, std::size_t size) {
  if (size == 1024) return std::string(kind) + " 48 KB receipts in 1 KiB calls";
  return std::string(kind) + " write " + std::to_string(size) + " B";
}

}  // namespace

int main() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring path = std::wstring(temp) + L"port-bench.bin";
  struct Size {
    std::size_t size, fileTotal, serialTotal;
  };
  // 1024: 48 KB receipts written in 1 KiB calls, 48 KB x 160 and x 40.
  const Size sizes[] = {{64, 2u << 20, 1u << 20},
                        {1024, 48u * 1024 * 160, 48u * 1024 * 40},
                        {4096, 32u << 20, 8u << 20},
                        {65536, 128u << 20, 16u << 20}};
  for (const Size& s : sizes) {
    Compare(
        Label("file", s.size), [&] { return DirectFileRound(path, s.size, s.fileTotal); },
        [&] { return PortRound(L"FILE:" + path, s.size, s.fileTotal); }, TargetFor(s.size, 0.9));
  }
  for (const Size& s : sizes) {
    Compare(
        Label("serial", s.size), [&] { return DirectSerialRound(L"\\\\.\\COM5", s.size, s.serialTotal); },
        [&] { return PortRound(L"COM5:115200,N,8,1,N", s.size, s.serialTotal); }, TargetFor(s.size, 0.8));
  }
  DeleteFileW(path.c_str());
  return 0;
}
