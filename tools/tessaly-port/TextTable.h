#pragma once
// Columns of text aligned under their headings.
#include <string>
#include <vector>

class TextTable {
 public:
  explicit TextTable(std::vector<std::wstring> headings);
  void AddRow(std::vector<std::wstring> cells);
  // Headings and rows, each column as wide as its widest cell plus two
  // spaces, no trailing spaces; nothing but the headings when there are no rows.
  std::wstring Text() const;

 private:
  std::vector<std::vector<std::wstring>> rows_;
};
