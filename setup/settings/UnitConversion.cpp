#include "settings/UnitConversion.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cwchar>

#include "catalog/ProfileText.h"

namespace {

// The printer's own factors, kept in single precision so that borderline
// sizes (9.8 mm against 9.9 mm) fall on the same side as the printer's.
constexpr float kDotsPerMillimetre = 7.992126f;
constexpr float kDotsPerInch = 203.0f;
constexpr float kMillimetresPerDot = 0.12512314f;
constexpr float kInchesPerDot = 0.0049261083f;

bool IsUnit(int code) { return code >= kUnitDots && code <= kUnitInches; }

// Whole dots, rounded up; text that is no finite number counts as 0, and
// values beyond the integer range stop at its ends.
void ToDots(int fromUnit, std::wstring& text) {
  const float value = static_cast<float>(std::wcstod(text.c_str(), nullptr));
  const float factor = fromUnit == kUnitMillimetres ? kDotsPerMillimetre : kDotsPerInch;
  const double dots = std::ceil(static_cast<double>(value) * factor);
  int whole = 0;
  if (std::isfinite(dots)) {
    if (dots >= static_cast<double>(INT_MAX)) whole = INT_MAX;
    else if (dots <= static_cast<double>(INT_MIN)) whole = INT_MIN;
    else whole = static_cast<int>(dots);
  }
  text = std::to_wstring(whole);
}

void FromDots(int toUnit, std::wstring& text) {
  const bool millimetres = toUnit == kUnitMillimetres;
  const float value = static_cast<float>(ParseProfileInt(text)) *
                      (millimetres ? kMillimetresPerDot : kInchesPerDot);
  char digits[64];
  const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                    std::chars_format::fixed, millimetres ? 1 : 2);
  text.assign(digits, result.ptr);
}

}  // namespace

void ConvertUnit(int fromUnit, int toUnit, std::wstring& text) {
  if (fromUnit == toUnit || !IsUnit(fromUnit) || !IsUnit(toUnit)) return;
  if (fromUnit != kUnitDots) ToDots(fromUnit, text);
  if (toUnit != kUnitDots) FromDots(toUnit, text);
}
