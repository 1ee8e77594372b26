/*
 * Classifies a detected printer's model text as receipt, label or dot matrix and by paper width,
 * then maps that pair to a group and model index in the catalogue or to a short description.
 */
#include "detect/DetectedModel.h"

namespace {

bool Contains(const std::wstring& name, const wchar_t* fragment) { return name.find(fragment) != std::wstring::npos; }

// True when the first character of name is any one of letters, e.g. "T58" for "T"; never for an
// empty name.
bool StartsWithOneOf(const std::wstring& name, const std::wstring& letters) {
  return !name.empty() && letters.find(name.front()) != std::wstring::npos;
}

}  // namespace

bool IsReceiptModel(const std::wstring& name) {
  // The tests run in order: a leading 5 or 8, a leading P, E or K without "76", or a leading T
  // wins before the MV-30- exclusion, which only overrides a leading D.
  if (StartsWithOneOf(name, L"58")) return true;
  if (StartsWithOneOf(name, L"PEK") && !Contains(name, L"76")) return true;
  if (StartsWithOneOf(name, L"T")) return true;
  if (Contains(name, L"MV-30-")) return false;
  if (StartsWithOneOf(name, L"D")) return !Contains(name, L"QMV112R");
  return false;
}

bool IsLabelModel(const std::wstring& name) {
  return Contains(name, L"JQ") || StartsWithOneOf(name, L"L") || Contains(name, L"QMV112R");
}

int PaperWidthCode(const std::wstring& name) {
  static const struct {
    const wchar_t* fragment;
    int code;
  } kWidths[] = {{L"58", 58}, {L"613", 58}, {L"439", 58}, {L"80", 80}, {L"947H", 113},
                 {L"947", 80}, {L"112", 112}, {L"76", 76}};
  // The first match wins, so order matters: "947H" precedes "947" to give 113, and a name holding
  // both "58" and "80" counts as 58.
  for (const auto& width : kWidths) {
    if (Contains(name, width.fragment)) return width.code;
  }
  return 0;
}

CatalogPosition DetectedModelPosition(const std::wstring& name) {
  const int width = PaperWidthCode(name);
  if (IsReceiptModel(name)) {
    switch (width) {
      case 80: return {0, 1};
      case 112: return {0, 2};
      case 113: return {0, 3};
      default: return {0, 0};
    }
  }
  if (IsLabelModel(name)) {
    if (width == 80) return {0, 0};
    if (width == 112) return {1, 1};
    return {1, 0};
  }
  if (width == 58) return {0, 0};
  if (width == 76) return {2, 1};
  return {2, 0};
}

const ModelEntry* DetectedModel(const PrintObjectArray& catalog, const std::wstring& name) {
  const CatalogPosition position = DetectedModelPosition(name);
  return ModelAt(GroupAt(catalog, position.Group), position.Model);
}

std::wstring DescribeModel(const std::wstring& name) {
  std::wstring description = IsReceiptModel(name) ? L"Thermal " : IsLabelModel(name) ? L"Label " : L"Dot matrix ";
  switch (PaperWidthCode(name)) {
    case 58: description += L"58 mm"; break;
    case 80: description += L"80 mm"; break;
    case 112: description += L"112 mm"; break;
    default: break;
  }
  return description;
}
