#pragma once
// Thin views of the standard controls the pages use, and the GDI objects
// they paint with. A view does not own its window.
#include <windows.h>

#include <string>

class CListBox {
 public:
  explicit CListBox(HWND list) : hwnd_(list) {}
  int GetCount() const;
  int AddString(const std::wstring& text) const;
  // Deletes every entry, from the last to the first.
  void DeleteAll() const;
  int GetCurSel() const;
  void SetCurSel(int index) const;
  std::wstring GetText(int index) const;
  // Position of the first entry equal to text (case-sensitive), or -1.
  int FindExact(const std::wstring& text) const;

 private:
  HWND hwnd_;
};

class CComboBox {
 public:
  explicit CComboBox(HWND combo) : hwnd_(combo) {}
  int GetCount() const;
  int AddString(const std::wstring& text) const;
  void DeleteAll() const;
  int GetCurSel() const;
  void SetCurSel(int index) const;
  std::wstring GetText(int index) const;

 private:
  HWND hwnd_;
};

// An owned font of the pages' usual make: ANSI character set, default
// precision and quality, Swiss family.
class CFont {
 public:
  CFont() = default;
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;
  ~CFont();
  void Create(int height, int weight, const wchar_t* face);
  HFONT Handle() const { return font_; }

 private:
  HFONT font_ = nullptr;
};

// BeginPaint and EndPaint around a scope.
class CPaintDC {
 public:
  explicit CPaintDC(HWND hwnd);
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;
  ~CPaintDC();
  HDC Handle() const { return dc_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT paint_ = {};
  HDC dc_;
};
