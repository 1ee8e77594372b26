#pragma once
#include <string>
#include <vector>

// Splits at every occurrence of sep and keeps empty pieces: "" gives one empty
// piece, "a;b;" gives "a", "b" and "".
std::vector<std::wstring> SplitString(const std::wstring& text, wchar_t sep);
