#pragma once
// One line of a benchmark table: a PT_IO figure against the direct call in the
// same run, and the target it is held to.
#include <cstdio>

namespace bench {

// A ratio that must reach at least (or, for times, stay at most) the target;
// none: only reported.
struct Target {
  enum Kind { AtLeast, AtMost, Reported } kind;
  double value;
};
constexpr Target AtLeast(double value) { return {Target::AtLeast, value}; }
constexpr Target AtMost(double value) { return {Target::AtMost, value}; }
constexpr Target Reported() { return {Target::Reported, 0}; }

// library and direct in the unit given (MB/s or us); ratio as the target reads it.
inline void Report(const char* what, const char* unit, double library, double direct, double ratio, Target target) {
  char wanted[32] = "report";
  const char* verdict = "";
  if (target.kind == Target::AtLeast) {
    std::snprintf(wanted, sizeof wanted, ">= %.2f", target.value);
    verdict = ratio >= target.value ? "met" : "MISSED";
  } else if (target.kind == Target::AtMost) {
    std::snprintf(wanted, sizeof wanted, "<= %.2f", target.value);
    verdict = ratio <= target.value ? "met" : "MISSED";
  }
  std::printf("%-44s PT_IO %9.1f %-4s direct %9.1f %-4s ratio %5.2f  target %-8s %s\n", what, library, unit, direct,
              unit, ratio, wanted, verdict);
  std::fflush(stdout);
}

}  // namespace bench
