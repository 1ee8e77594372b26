/*
 * Prints the failed check's text to stderr, then aborts the run.
 */
#include <cstdio>
#include <cstdlib>

#include "FuzzInput.h"

void FuzzCheck(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}
