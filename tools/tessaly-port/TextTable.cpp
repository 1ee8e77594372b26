/*
 * Keeps the headings as the first row, fits each added row to their column count, and pads columns
 * to their widest cell in Text.
 */
#include "TextTable.h"

#include <algorithm>

TextTable::TextTable(std::vector<std::wstring> headings) { rows_.push_back(std::move(headings)); }

void TextTable::AddRow(std::vector<std::wstring> cells) {
  // Surplus cells are dropped; missing ones become empty.
  cells.resize(rows_.front().size());
  rows_.push_back(std::move(cells));
}

std::wstring TextTable::Text() const {
  std::vector<std::size_t> widths(rows_.front().size(), 0);
  for (const auto& row : rows_)
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  std::wstring text;
  for (const auto& row : rows_) {
    std::wstring line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      if (i + 1 < row.size()) line.append(widths[i] - row[i].size() + 2, L' ');
    }
    // An all-blank line is emptied, since npos + 1 wraps to 0.
    line.erase(line.find_last_not_of(L' ') + 1);
    text += line + L"\n";
  }
  return text;
}
