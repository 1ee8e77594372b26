#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Finds entry `index` (0..15) of a string-table block: sixteen entries, each a
// 16-bit length followed by that many UTF-16 units. An empty entry or one that
// runs past the block is not found.
bool FindStringInBlock(const std::uint16_t* block, std::size_t units, unsigned index, std::u16string& out);
