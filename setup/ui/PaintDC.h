/*
 * Meant for WM_PAINT handling only: the constructor's BeginPaint must pair with the destructor's
 * EndPaint.
 */
#pragma once
// BeginPaint and EndPaint around a scope.
#include <windows.h>

class CPaintDC {
 public:
  explicit CPaintDC(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &paint_)) {}
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;
  ~CPaintDC() { EndPaint(hwnd_, &paint_); }
  HDC Handle() const { return dc_; }

 private:
  HWND hwnd_;
  // Declared before dc_, so it is zeroed before BeginPaint fills it.
  PAINTSTRUCT paint_ = {};
  HDC dc_;
};
