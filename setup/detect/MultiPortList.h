#pragma once
// The printers that detections found several at a time, for the several-printers
// page. Each entry keeps the model text it was described from, so that the
// chosen entry selects that printer's own model rather than one guessed from
// its description. Entries are only ever added.
#include <cstddef>
#include <string>
#include <vector>

#include "detect/DetectionList.h"

class MultiPortList {
 public:
  void Append(const DetectedPrinter& printer);

  // The page's text: port + "," + description + ";" for every entry.
  std::wstring Text() const;

  // The printer behind one entry of Text() (without its ';'): the latest entry
  // with that text, or null when there is none.
  const DetectedPrinter* Find(const std::wstring& entryText) const;

  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    DetectedPrinter Printer;
    std::wstring Text;
  };
  std::vector<Entry> entries_;
};
