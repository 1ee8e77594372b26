#pragma once
// What the label settings page checks and stores: the label size in printer
// dots and the model's printable paper width.
#include <string>

#include "lang/TextIds.h"
#include "settings/PageConfig.h"
#include "settings/UnitConversion.h"

// Language texts of the paper-type list, in item order.
inline constexpr unsigned kLabelPaperTypeTexts[] = {IDS_PAPER_ROLL, IDS_PAPER_BLACK_MARK, IDS_PAPER_LABEL};
constexpr int kLabelDefaultType = 2;
// Sizes are always entered in millimetres.
constexpr int kLabelUnit = kUnitMillimetres;
constexpr int kMinimumLabelDots = 80;

// A number text of the page in whole dots.
std::wstring LabelDots(int unit, const std::wstring& text);

// Both sides at least kMinimumLabelDots; the width is judged first. The
// number decides, however long its text (leading zeros or blanks included).
bool LabelSizeAccepted(int unit, const std::wstring& width, const std::wstring& height);

// The model's own printable width when it has one, else 864 dots for 112 mm
// models and 576 for the rest.
std::wstring PaperWidthFor(const std::wstring& modelName, int pageWidth);

// The page's controls as a save finds them.
struct LabelPageValues {
  int Type = -1;
  int Unit = kLabelUnit;
  std::wstring Width;
  std::wstring Height;
  std::wstring VerticalOffset;
};

// Sizes and the vertical offset are stored in dots.
PageConfigWrites LabelSettingsWrites(const LabelPageValues& page, const std::wstring& modelName,
                                     int pageWidth);
