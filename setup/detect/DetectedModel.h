#pragma once
// Matching a detected printer's model text to the catalogue. The rules work on
// fixed fragments of the maker's model names, so the catalogue lists its
// models at the positions they expect:
//   receipt     0: 58 mm and unmatched widths, 1: 80 mm, 2: 112 mm, 3: width code 113
//   label       0: widths other than 80 and 112, 1: 112 mm
//   dot matrix  0: widths other than 58 and 76, 1: 76 mm
#include <cstddef>
#include <string>

#include "catalog/PrinterCatalog.h"

bool IsReceiptModel(const std::wstring& name);
bool IsLabelModel(const std::wstring& name);

// 58, 80, 112 (paper widths in millimetres), 76 (76 mm dot-matrix paper), 113
// (the fourth receipt model) or 0 when no fragment is found.
int PaperWidthCode(const std::wstring& name);

struct CatalogPosition {
  std::size_t Group;
  std::size_t Model;
};
CatalogPosition DetectedModelPosition(const std::wstring& name);

// The catalogue model for a model text; null when the catalogue has no model
// at its position.
const ModelEntry* DetectedModel(const PrintObjectArray& catalog, const std::wstring& name);

// "Thermal 80 mm", "Label 58 mm", "Dot matrix " ...: what the several-printers
// page shows for a printer.
std::wstring DescribeModel(const std::wstring& name);
