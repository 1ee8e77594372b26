/*
 * Judges and stores the label page's sizes in printer dots. LabelDots converts a copy of the text
 * from the page unit with ConvertUnit, and the same converted text serves both acceptance and the
 * stored Height, Width and Offset.
 */
#include "settings/LabelSettings.h"

#include "catalog/ProfileText.h"

std::wstring LabelDots(int unit, const std::wstring& text) {
  std::wstring dots = text;
  ConvertUnit(unit, kUnitDots, dots);
  return dots;
}

namespace {

bool SideAccepted(int unit, const std::wstring& text) {
  return ParseProfileInt(LabelDots(unit, text)) >= kMinimumLabelDots;
}

}  // namespace

bool LabelSizeAccepted(int unit, const std::wstring& width, const std::wstring& height) {
  return SideAccepted(unit, width) && SideAccepted(unit, height);
}

std::wstring PaperWidthFor(const std::wstring& modelName, int pageWidth) {
  // A positive model width wins; otherwise a model name containing "112" gives "864", and any
  // other gives "576".
  if (pageWidth > 0) return std::to_wstring(pageWidth);
  return modelName.find(L"112") != std::wstring::npos ? L"864" : L"576";
}

PageConfigWrites LabelSettingsWrites(const LabelPageValues& page, const std::wstring& modelName,
                                     int pageWidth) {
  return {
      {L"Paper", L"Type", SelectionText(page.Type)},
      {L"Paper", L"Dim", SelectionText(page.Unit)},
      {L"Paper", L"Height", LabelDots(page.Unit, page.Height)},
      {L"Paper", L"Width", LabelDots(page.Unit, page.Width)},
      {L"Paper", L"PaperWidth", PaperWidthFor(modelName, pageWidth)},
      {L"Paper", L"Offset", LabelDots(page.Unit, page.VerticalOffset)},
  };
}
