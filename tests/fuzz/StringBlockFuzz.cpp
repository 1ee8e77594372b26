// A string-table block of the language library, as any Ozmira.dll may carry
// it: entries whose lengths run past the block, blocks cut short.
#include <vector>

#include "FuzzInput.h"
#include "app/StringBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const unsigned index = input.Byte() % 17;
  // Exactly as many units as the input holds, so that a read past the block is seen.
  std::vector<std::uint16_t> block(input.Left() / 2);
  for (auto& unit : block) unit = static_cast<std::uint16_t>(input.Byte() | (input.Byte() << 8));
  std::u16string text;
  if (FindStringInBlock(block.data(), block.size(), index, text)) {
    FuzzCheck(!text.empty() && text.size() < block.size(), "a found string lies inside the block");
  }
  return 0;
}
