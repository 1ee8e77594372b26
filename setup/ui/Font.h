#pragma once
// An owned font of the pages' usual make: ANSI character set, default
// precision and quality, Swiss family.
#include <windows.h>

#include "common/win32/Handles.h"

class CFont {
 public:
  void Create(int height, int weight, const wchar_t* face);
  HFONT Handle() const { return static_cast<HFONT>(font_.get()); }

 private:
  win32::GdiObject font_;
};
