// The plug-in's private DEVMODE part as the driver hands it over from any
// document or older driver: converted into a part of any claimed size, in
// place too, then validated.
#include <cstring>

#include "FuzzInput.h"
#include "PluginDevmode.h"

namespace {

PluginDevmode PartFrom(FuzzInput& input) {
  PluginDevmode part{};
  std::uint8_t bytes[sizeof part] = {};
  for (auto& b : bytes) b = input.Byte();
  std::memcpy(&part, bytes, sizeof part);
  return part;
}

void CheckConverted(const PluginDevmode& out) {
  FuzzCheck(out.dwSize == kPluginDevmodeSize && out.dwVersion == kPluginVersion, "a converted part has our header");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const PluginDevmode in = PartFrom(input);
  PluginDevmode out = PartFrom(input);
  // Often the output is a part of ours, as the driver gives it.
  if (input.Byte() & 1) out.dwSignature = kPluginSignature;
  const bool foreign = in.dwSignature != out.dwSignature;
  ConvertPluginDevmode(&in, &out);
  CheckConverted(out);
  if (foreign) FuzzCheck(out.dwSignature == kPluginSignature && out.dwDocValue == 0 && out.dwAdvancedValue == 0, "a foreign part gives our header and values 0");

  PluginDevmode same = in;
  ConvertPluginDevmode(&same, &same);
  CheckConverted(same);
  ConvertPluginDevmode(nullptr, &same);
  ConvertPluginDevmode(&same, nullptr);

  ValidatePluginDevmode(out);
  FuzzCheck(out.dwSignature == kPluginSignature && out.dwDocValue <= kMaxItemValue && out.dwAdvancedValue <= kMaxItemValue,
            "a validated part holds item values");
  return 0;
}
