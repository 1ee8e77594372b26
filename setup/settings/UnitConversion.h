#pragma once
// Lengths of the settings pages: printer dots (203 per inch), millimetres and
// inches, identified by the unit codes stored in pageconfig.dat.
#include <string>

#include "lang/TextIds.h"

constexpr int kUnitDots = 0;
constexpr int kUnitMillimetres = 1;
constexpr int kUnitInches = 2;

// Language texts of the unit lists, in unit-code order.
inline constexpr unsigned kUnitTexts[] = {IDS_UNIT_DOTS, IDS_UNIT_MILLIMETRES, IDS_UNIT_INCHES};

// Rewrites a number text from one unit to another. Towards dots the value is
// rounded up to a whole dot; from dots, millimetres keep one decimal and inches
// two. Equal units, or a code that names no unit, leave the text as it is.
void ConvertUnit(int fromUnit, int toUnit, std::wstring& text);
