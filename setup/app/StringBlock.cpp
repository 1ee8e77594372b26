/*
 * Walks a string-table block by lengths: each entry takes its length unit plus that many
 * characters.
 */
#include "app/StringBlock.h"

bool FindStringInBlock(const std::uint16_t* block, std::size_t units, unsigned index, std::u16string& out) {
  std::size_t at = 0;
  for (unsigned i = 0; i < index; ++i) {
    // A block too short for the index ends the walk.
    if (at >= units) return false;
    at += 1 + block[at];
  }
  if (at >= units) return false;
  const std::size_t length = block[at];
  if (length == 0 || at + 1 + length > units) return false;
  out.assign(reinterpret_cast<const char16_t*>(block + at + 1), length);
  return true;
}
