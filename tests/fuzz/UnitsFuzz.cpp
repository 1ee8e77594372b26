// Numbers typed into the settings pages or found in pageconfig.dat: unit
// conversion, the label size check and the values the pages load.
#include <cwctype>

#include "FuzzInput.h"
#include "MemoryPageConfig.h"
#include "catalog/ProfileText.h"
#include "settings/LabelSettings.h"
#include "settings/ReceiptSettings.h"

namespace {

// Needs at least one digit, with an optional leading minus and nothing else: "", "-", "+5", " 5"
// and "5.0" are all refused.
bool WholeNumber(const std::wstring& text) {
  std::size_t at = text.starts_with(L'-') ? 1 : 0;
  if (at == text.size()) return false;
  for (; at < text.size(); ++at) {
    if (!std::iswdigit(text[at])) return false;
  }
  return true;
}

// Converts a copy, so the same text can be reused for the other direction. It checks only a real
// change of unit into dots from a code in kUnitDots..kUnitInches, so a negative code or a
// conversion to itself is exempt.
void Convert(int from, int to, const std::wstring& text) {
  std::wstring converted = text;
  ConvertUnit(from, to, converted);
  if (from != to && from >= kUnitDots && from <= kUnitInches && to == kUnitDots) {
    FuzzCheck(WholeNumber(converted), "a length in dots is a whole number");
  }
}

void LoadReceipt(FuzzInput& input) {
  MemoryPageConfig store;
  for (const wchar_t* key : {L"Type", L"Dim", L"Autohigh", L"Height", L"Copy"}) store.Values[{L"Paper", key}] = input.Line();
  for (const wchar_t* key : {L"Beep", L"Logo"}) store.Values[{L"Peripheral", key}] = input.Line();
  // One input bit picks which of the two selection cases is derived.
  const ReceiptSelections selections = SelectionsFor(LoadReceiptSettings(store), input.Byte() & 1);
  // -1 is accepted as well as any index below kLogoIndexCount.
  FuzzCheck(selections.LogoIndex >= -1 && selections.LogoIndex < kLogoIndexCount, "a logo index names a stored logo");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  // Byte() % 4 gives 0..3; when Left() is a multiple of 7, one is taken off, so from spans -1..3
  // (byte 0 with Left() 14 gives -1).
  const int from = input.Byte() % 4 - (input.Left() % 7 == 0);  // now and then a negative code
  const int to = input.Byte() % 4;
  const std::wstring width = input.Line();
  const std::wstring height = input.Line();
  Convert(from, to, width);
  // Running height the other way exercises both directions with the same pair of codes.
  Convert(to, from, height);
  // Its answer is not checked; the call only runs the check on arbitrary sizes.
  LabelSizeAccepted(from, width, height);
  const LabelPageValues label{input.Byte() % 4, from, width, height, input.Line()};
  const std::wstring model = input.Line();
  const bool converted = from == kUnitMillimetres || from == kUnitInches;
  for (const PageConfigValue& write : LabelSettingsWrites(label, model, static_cast<int>(input.Number()))) {
    // Every key except Type and Dim counts as a size. PaperWidth must always be whole, the others
    // only when the page's unit was millimetres or inches.
    const bool size = write.Key != L"Type" && write.Key != L"Dim";
    if (size && (converted || write.Key == L"PaperWidth")) FuzzCheck(WholeNumber(write.Value), "label sizes are stored in dots");
  }
  ParseProfileInt(input.Line());
  LoadReceipt(input);
  return 0;
}
