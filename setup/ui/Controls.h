#pragma once
// Thin views of the standard list controls the pages use. A view does not
// own its window.
#include <windows.h>

#include <string>

// The messages of one kind of list control.
struct ListBoxMessages {
  static constexpr UINT Count = LB_GETCOUNT, Add = LB_ADDSTRING, Delete = LB_DELETESTRING,
                        GetSel = LB_GETCURSEL, SetSel = LB_SETCURSEL, TextLength = LB_GETTEXTLEN, Text = LB_GETTEXT;
};
struct ComboBoxMessages {
  static constexpr UINT Count = CB_GETCOUNT, Add = CB_ADDSTRING, Delete = CB_DELETESTRING,
                        GetSel = CB_GETCURSEL, SetSel = CB_SETCURSEL, TextLength = CB_GETLBTEXTLEN,
                        Text = CB_GETLBTEXT;
};

// A list box or a drop-down list, through the messages of its kind.
template <class Messages>
class CChoiceList {
 public:
  explicit CChoiceList(HWND control) : hwnd_(control) {}
  int GetCount() const { return Send(Messages::Count, 0, 0); }
  int AddString(const std::wstring& text) const {
    return Send(Messages::Add, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  // Deletes every entry, from the last to the first.
  void DeleteAll() const {
    for (int i = GetCount() - 1; i >= 0; --i) Send(Messages::Delete, static_cast<WPARAM>(i), 0);
  }
  int GetCurSel() const { return Send(Messages::GetSel, 0, 0); }
  void SetCurSel(int index) const { Send(Messages::SetSel, static_cast<WPARAM>(index), 0); }
  std::wstring GetText(int index) const {
    const int length = Send(Messages::TextLength, static_cast<WPARAM>(index), 0);
    if (length < 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = Send(Messages::Text, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied < 0 ? 0 : static_cast<std::size_t>(copied));
    return text;
  }
  // Position of the first entry equal to text (case-sensitive), or -1.
  int FindExact(const std::wstring& text) const {
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
      if (GetText(i) == text) return i;
    return -1;
  }

 private:
  int Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return static_cast<int>(SendMessageW(hwnd_, message, wParam, lParam));
  }
  HWND hwnd_;
};

using CListBox = CChoiceList<ListBoxMessages>;
using CComboBox = CChoiceList<ComboBoxMessages>;
