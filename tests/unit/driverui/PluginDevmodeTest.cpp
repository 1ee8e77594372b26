// The private DEVMODE part: defaults, conversion between versions and
// signatures, and the validation of a merge.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "PluginDevmode.h"

namespace {

// Any signature other than S.
constexpr uint32_t kOther = 0x12345678;

// Positional builder taking the size, signature, version, doc value and advanced value.
PluginDevmode Part(uint32_t size, uint32_t signature, uint32_t version, uint32_t doc, uint32_t advanced) {
  return PluginDevmode{size, signature, version, doc, advanced};
}

void ExpectPart(const PluginDevmode& dm, const PluginDevmode& want) {
  EXPECT_EQ(dm.dwSize, want.dwSize);
  EXPECT_EQ(dm.dwSignature, want.dwSignature);
  EXPECT_EQ(dm.dwVersion, want.dwVersion);
  EXPECT_EQ(dm.dwDocValue, want.dwDocValue);
  EXPECT_EQ(dm.dwAdvancedValue, want.dwAdvancedValue);
}

}  // namespace

// The defaults as stored are five little-endian 32-bit fields: size 20, the signature bytes,
// version 1, and two zero values.
TEST(PluginDevmode, LayoutIsTheStoredOne) {
  PluginDevmode dm;
  DefaultPluginDevmode(dm);
  unsigned char bytes[20];
  std::memcpy(bytes, &dm, sizeof bytes);
  const unsigned char want[20] = {20, 0, 0, 0, 0x54, 0x46, 0x53, 0x4D, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(bytes, want, sizeof want), 0);
}

struct ConvertCase {
  const char* what;
  PluginDevmode in;
  PluginDevmode out;  // before
  PluginDevmode converted;
  PluginDevmode merged;
};

class ConvertTable : public testing::TestWithParam<ConvertCase> {};

// Each row starts from the same output twice: once for a plain convert, and once for a convert
// followed by validation, as a merge does.
TEST_P(ConvertTable, ConvertsAndMerges) {
  const ConvertCase& c = GetParam();
  PluginDevmode out = c.out;
  ConvertPluginDevmode(&c.in, &out);
  ExpectPart(out, c.converted);
  out = c.out;
  ConvertPluginDevmode(&c.in, &out);
  ValidatePluginDevmode(out);
  ExpectPart(out, c.merged);
}

constexpr uint32_t S = kPluginSignature;

// Values are copied only when the signatures match, and only as far as both sizes reach: 16 bytes
// carry the doc value, 12 bytes carry none. The converted header is always size 20 and version 1.
// Validation resets any value above 100 to zero, each field on its own, and puts signature S back.
INSTANTIATE_TEST_SUITE_P(
    Parts, ConvertTable,
    testing::Values(
        ConvertCase{"same signature, full", Part(20, S, 1, 33, 44), Part(20, S, 1, 9, 9), Part(20, S, 1, 33, 44),
                    Part(20, S, 1, 33, 44)},
        ConvertCase{"older input of 16 bytes keeps its first value", Part(16, S, 0, 33, 44), Part(20, S, 1, 9, 9),
                    Part(20, S, 1, 33, 0), Part(20, S, 1, 33, 0)},
        ConvertCase{"input of 12 bytes carries no value", Part(12, S, 1, 33, 44), Part(20, S, 1, 9, 9),
                    Part(20, S, 1, 0, 0), Part(20, S, 1, 0, 0)},
        ConvertCase{"short output size bounds the copy", Part(20, S, 1, 33, 44), Part(16, S, 1, 9, 9),
                    Part(20, S, 1, 33, 0), Part(20, S, 1, 33, 0)},
        ConvertCase{"foreign input gives our header and zeros", Part(20, kOther, 7, 33, 44), Part(20, S, 1, 9, 9),
                    Part(20, S, 1, 0, 0), Part(20, S, 1, 0, 0)},
        ConvertCase{"250 survives a convert, not a merge", Part(20, S, 1, 250, 101), Part(20, S, 1, 0, 0),
                    Part(20, S, 1, 250, 101), Part(20, S, 1, 0, 0)},
        ConvertCase{"100 is in range", Part(20, S, 1, 100, 100), Part(20, S, 1, 0, 0), Part(20, S, 1, 100, 100),
                    Part(20, S, 1, 100, 100)},
        ConvertCase{"negative value counts as large", Part(20, S, 1, 0xFFFFFFFF, 5), Part(20, S, 1, 0, 0),
                    Part(20, S, 1, 0xFFFFFFFF, 5), Part(20, S, 1, 0, 5)},
        ConvertCase{"matching foreign signatures copy, merge restores ours", Part(20, kOther, 1, 3, 4),
                    Part(20, kOther, 1, 0, 0), Part(20, kOther, 1, 3, 4), Part(20, S, 1, 3, 4)},
        ConvertCase{"garbage output header", Part(20, S, 1, 3, 4), Part(0xFFFF, S, 99, 7, 7), Part(20, S, 1, 3, 4),
                    Part(20, S, 1, 3, 4)}),
    [](const testing::TestParamInfo<ConvertCase>& info) { return "case" + std::to_string(info.index); });

// A claimed size of 4000 on either side is bounded to 20 bytes for both reading and writing.
TEST(PluginDevmode, InputClaimingMoreNeverReadsPastTwentyBytes) {
  // Exactly 20 bytes on the heap: the sanitizer reports any read beyond them.
  auto in = std::make_unique<PluginDevmode>(Part(4000, S, 1, 12, 13));
  PluginDevmode out = Part(4000, S, 1, 0, 0);
  ConvertPluginDevmode(in.get(), &out);
  ExpectPart(out, Part(20, S, 1, 12, 13));
}

// A null input or a null output makes the call do nothing.
TEST(PluginDevmode, NullPartsChangeNothing) {
  PluginDevmode out = Part(20, S, 1, 5, 6);
  ConvertPluginDevmode(nullptr, &out);
  ExpectPart(out, Part(20, S, 1, 5, 6));
  const PluginDevmode in = Part(20, S, 1, 7, 8);
  ConvertPluginDevmode(&in, nullptr);
  ExpectPart(in, Part(20, S, 1, 7, 8));
}

// The input and output are the same object.
TEST(PluginDevmode, ConvertInPlaceKeepsTheValues) {
  PluginDevmode dm = Part(20, S, 1, 41, 42);
  ConvertPluginDevmode(&dm, &dm);
  ExpectPart(dm, Part(20, S, 1, 41, 42));
}

// 0 through 100 pass through; anything larger, including values with the top bit set, which are
// compared unsigned, gives 0.
TEST(PluginDevmode, ItemValueOrZero) {
  for (auto [value, want] : {std::pair<uint32_t, uint32_t>{0, 0}, {42, 42}, {100, 100}, {101, 0}, {150, 0},
                             {0x80000000u, 0}, {0xFFFFFFFFu, 0}}) {
    EXPECT_EQ(ItemValueOrZero(value), want) << value;
  }
}
