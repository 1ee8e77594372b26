#include "wizard/Controls.h"

namespace {

std::wstring ItemString(HWND control, UINT lengthMessage, UINT textMessage, int index) {
  const LRESULT length = SendMessageW(control, lengthMessage, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(control, textMessage, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied < 0 ? 0 : static_cast<std::size_t>(copied));
  return text;
}

}  // namespace

int CListBox::GetCount() const { return static_cast<int>(SendMessageW(hwnd_, LB_GETCOUNT, 0, 0)); }

int CListBox::AddString(const std::wstring& text) const {
  return static_cast<int>(SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

void CListBox::DeleteAll() const {
  for (int i = GetCount() - 1; i >= 0; --i) SendMessageW(hwnd_, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
}

int CListBox::GetCurSel() const { return static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)); }

void CListBox::SetCurSel(int index) const { SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(index), 0); }

std::wstring CListBox::GetText(int index) const { return ItemString(hwnd_, LB_GETTEXTLEN, LB_GETTEXT, index); }

int CListBox::FindExact(const std::wstring& text) const {
  const int count = GetCount();
  for (int i = 0; i < count; ++i)
    if (GetText(i) == text) return i;
  return -1;
}

int CComboBox::GetCount() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)); }

int CComboBox::AddString(const std::wstring& text) const {
  return static_cast<int>(SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

void CComboBox::DeleteAll() const {
  for (int i = GetCount() - 1; i >= 0; --i) SendMessageW(hwnd_, CB_DELETESTRING, static_cast<WPARAM>(i), 0);
}

int CComboBox::GetCurSel() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)); }

void CComboBox::SetCurSel(int index) const { SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

std::wstring CComboBox::GetText(int index) const {
  return ItemString(hwnd_, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

CFont::~CFont() {
  if (font_) DeleteObject(font_);
}

void CFont::Create(int height, int weight, const wchar_t* face) {
  if (font_) DeleteObject(font_);
  font_ = CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
}

CPaintDC::CPaintDC(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &paint_)) {}

CPaintDC::~CPaintDC() { EndPaint(hwnd_, &paint_); }
