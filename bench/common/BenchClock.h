#pragma once
// Wall-clock time of one piece of work, from the performance counter.
#include <windows.h>

#include <functional>

namespace bench {

inline double Seconds(const std::function<void()>& work) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  work();
  QueryPerformanceCounter(&end);
  return double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

}  // namespace bench
