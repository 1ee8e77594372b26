/*
 * Builds the font with CreateFontW; width 0 lets the system match it to the height.
 */
#include "ui/Font.h"

void CFont::Create(int height, int weight, const wchar_t* face) {
  font_.reset(CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face));
}
