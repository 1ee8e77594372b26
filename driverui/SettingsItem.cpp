#include "SettingsItem.h"

#include <cstring>

#include "PluginDevmode.h"

// The common property-sheet library knows these structures by their size:
// on 32-bit Windows they are the published 52, 32, 24 and 64 bytes.
static_assert(sizeof(void*) != 4 || (sizeof(OPTITEM) == 52 && sizeof(OPTTYPE) == 32 && sizeof(OPTPARAM) == 24 &&
                                     sizeof(COMPROPSHEETUI) == 64),
              "common property-sheet structures differ from the published 32-bit layout");

namespace {
// An up-down number needs two parameters: the first is the unit text, the second the range.
struct NumberOptionType {
  OPTTYPE type;
  OPTPARAM params[2];
};
}  // namespace

void ClearSettingsItems(OPTITEM* items, DWORD count) {
  for (DWORD i = 0; i < count; ++i) {
    std::memset(&items[i], 0, sizeof items[i]);
    items[i].cbSize = sizeof(OPTITEM);
  }
}

bool FillSettingsItem(HANDLE heap, OPTITEM& item, LPWSTR name, LONG selection) {
  auto* option = static_cast<NumberOptionType*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(NumberOptionType)));
  if (!option) return false;
  option->type.cbSize = sizeof(OPTTYPE);
  option->type.Type = TVOT_UDARROW;
  option->type.Count = 2;
  option->type.pOptParam = option->params;
  option->params[0].cbSize = sizeof(OPTPARAM);
  option->params[1].cbSize = sizeof(OPTPARAM);
  // The range: IconID (left 0) is the lowest value, lParam the highest.
  option->params[1].lParam = kMaxItemValue;
  item.Level = 1;
  item.Flags = OPTIF_COLLAPSE;
  item.pName = name;
  item.Sel = selection;
  item.pOptType = &option->type;
  return true;
}
