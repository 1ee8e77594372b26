/*
 * Keeps each appended printer together with its display text and maps a chosen text back to that
 * printer.
 */
#include "detect/MultiPortList.h"

#include "detect/DetectedModel.h"

void MultiPortList::Append(const DetectedPrinter& printer) {
  entries_.push_back({printer, printer.Port + L"," + DescribeModel(printer.Reply)});
}

std::wstring MultiPortList::Text() const {
  std::wstring text;
  for (const Entry& entry : entries_) text += entry.Text + L";";
  return text;
}

const DetectedPrinter* MultiPortList::Find(const std::wstring& entryText) const {
  // Searching from the back makes the most recent duplicate text win.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->Text == entryText) return &it->Printer;
  }
  return nullptr;
}
