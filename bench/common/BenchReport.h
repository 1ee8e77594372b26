#pragma once
// One line of a benchmark table: a figure against its reference in the same
// run (the direct call, or the same work at a smaller size), and the target it
// is held to.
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

// The target as text ("report", ">= 0.90") and whether ratio meets it ("" when
// only reported).
struct Verdict {
  char wanted[32] = "report";
  const char* outcome = "";
};
inline Verdict Judge(double ratio, Target target) {
  Verdict verdict;
  if (target.kind == Target::AtLeast) {
    std::snprintf(verdict.wanted, sizeof verdict.wanted, ">= %.2f", target.value);
    verdict.outcome = ratio >= target.value ? "met" : "MISSED";
  } else if (target.kind == Target::AtMost) {
    std::snprintf(verdict.wanted, sizeof verdict.wanted, "<= %.2f", target.value);
    verdict.outcome = ratio <= target.value ? "met" : "MISSED";
  }
  return verdict;
}

// library and direct in the unit given (MB/s or us); ratio as the target reads it.
inline void Report(const char* what, const char* unit, double library, double direct, double ratio, Target target) {
  const Verdict verdict = Judge(ratio, target);
  std::printf("%-44s PT_IO %9.1f %-4s direct %9.1f %-4s ratio %5.2f  target %-8s %s\n", what, library, unit, direct,
              unit, ratio, verdict.wanted, verdict.outcome);
  std::fflush(stdout);
}

// A cost measured at two sizes: how it grows from small to large.
inline void ReportGrowth(const char* what, const char* unit, const char* smallName, double small,
                         const char* largeName, double large, Target target) {
  const double ratio = small > 0 ? large / small : 0.0;
  const Verdict verdict = Judge(ratio, target);
  std::printf("%-44s %s %9.3f %-2s %s %9.3f %-2s ratio %5.2f  target %-8s %s\n", what, smallName, small, unit,
              largeName, large, unit, ratio, verdict.wanted, verdict.outcome);
  std::fflush(stdout);
}

}  // namespace bench
