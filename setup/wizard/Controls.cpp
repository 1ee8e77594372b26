/*
 * The font deletes its old handle before each new Create and again on destruction, so it holds at
 * most one handle.
 */
#include "wizard/Controls.h"

CFont::~CFont() {
  if (font_) DeleteObject(font_);
}

void CFont::Create(int height, int weight, const wchar_t* face) {
  if (font_) DeleteObject(font_);
  font_ = CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
}

CPaintDC::CPaintDC(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &paint_)) {}

// EndPaint uses the PAINTSTRUCT that BeginPaint filled in the constructor.
CPaintDC::~CPaintDC() { EndPaint(hwnd_, &paint_); }
