/*
 * Copies a string resource into a block of the given heap, then shrinks that block to the string
 * plus its terminator.
 */
#include "HeapString.h"

namespace {
constexpr int kMaxChars = 260;
}

LPWSTR LoadHeapString(HANDLE heap, HMODULE module, UINT id) {
  auto* text = static_cast<LPWSTR>(HeapAlloc(heap, HEAP_ZERO_MEMORY, kMaxChars * sizeof(wchar_t)));
  if (!text) return nullptr;
  const int length = LoadStringW(module, id, text, kMaxChars);
  if (length <= 0) return nullptr;
  auto* fitted = static_cast<LPWSTR>(HeapReAlloc(heap, 0, text, (length + 1) * sizeof(wchar_t)));
  // If shrinking fails, the full 260-character block still holds the string and is returned.
  return fitted ? fitted : text;
}
