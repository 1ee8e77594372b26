/*
 * Maps pageconfig.dat values to the receipt page's list selections and back. LoadReceiptSettings
 * reads raw values, SelectionsFor turns them into list positions or -1, and ReceiptSettingsWrites
 * turns the page's controls into writes. Height is read twice: as a number and as the text shown.
 */
#include "settings/ReceiptSettings.h"

#include <iterator>

namespace {

template <typename List>
int SelectionWithin(int value, const List& items) {
  // Any value outside the list's item count becomes -1, for no selection.
  return value >= 0 && value < static_cast<int>(std::size(items)) ? value : -1;
}

int LogoIndexFor(int logo) {
  // Stored n of 1 or more selects n - 1, so 3 gives 2. Stored 0 gives index 0, shown but disabled;
  // 9 or more, and negatives, give -1.
  const int index = logo >= 1 ? logo - 1 : logo;
  return index >= 0 && index < kLogoIndexCount ? index : -1;
}

}  // namespace

ReceiptSettings LoadReceiptSettings(const PageConfigStore& store) {
  ReceiptSettings settings;
  settings.Type = ReadPageConfigInt(store, L"Paper", L"Type", L"0");
  settings.Dim = ReadPageConfigInt(store, L"Paper", L"Dim", L"0");
  settings.Autohigh = ReadPageConfigInt(store, L"Paper", L"Autohigh", L"0");
  settings.Height = ReadPageConfigInt(store, L"Paper", L"Height", L"0");
  settings.Beep = ReadPageConfigInt(store, L"Peripheral", L"Beep", L"0");
  settings.Logo = ReadPageConfigInt(store, L"Peripheral", L"Logo", L"0");
  settings.Copy = ReadPageConfigInt(store, L"Paper", L"Copy", L"1");
  settings.HeightText = store.Read(L"Paper", L"Height", L"0");
  settings.FeedBefore = store.Read(L"Feed", L"Before", L"0");
  settings.FeedAfter = store.Read(L"Feed", L"After", L"0");
  // A missing key reads back as kCutNotStored, telling "absent" apart from a stored 0.
  settings.Cut = ReadPageConfigInt(store, L"Peripheral", L"Cut", std::to_wstring(kCutNotStored));
  return settings;
}

ReceiptSelections SelectionsFor(const ReceiptSettings& stored, bool modelHasCutter) {
  ReceiptSelections selections;
  selections.Type = SelectionWithin(stored.Type, kReceiptPaperTypeTexts);
  selections.Dim = SelectionWithin(stored.Dim, kUnitTexts);
  selections.PrintMode = SelectionWithin(stored.Autohigh, kPrintModeTexts);
  const int storedCut = SelectionWithin(stored.Cut, kCutterTexts);
  // An out-of-range stored cut, such as 7, also falls back to the model default.
  selections.Cutter = storedCut >= 0 ? storedCut : (modelHasCutter ? 1 : 0);
  selections.Beep = SelectionWithin(stored.Beep, kBeeperTexts);
  selections.Logo = stored.Logo >= 1 ? 1 : 0;
  selections.LogoIndex = LogoIndexFor(stored.Logo);
  return selections;
}

// A selection of -1 (none) also counts as used.
bool HeightUsed(int printModeSelection) { return printModeSelection != 0; }

bool LogoIndexUsed(int logoSelection) { return logoSelection != 0; }

PageConfigWrites ReceiptSettingsWrites(const ReceiptPageValues& page) {
  // On with index 2 stores 3. On with no index stores 0, which reads back as off.
  const int logo = page.Logo > 0 ? page.LogoIndex + 1 : 0;
  return {
      {L"Paper", L"Type", SelectionText(page.Type)},
      {L"Paper", L"Dim", SelectionText(page.Dim)},
      {L"Paper", L"Autohigh", SelectionText(page.PrintMode)},
      {L"Paper", L"Height", page.Height},
      {L"Feed", L"Before", page.FeedBefore},
      {L"Feed", L"After", page.FeedAfter},
      {L"Peripheral", L"Cut", SelectionText(page.Cutter)},
      {L"Peripheral", L"Beep", SelectionText(page.Beep)},
      {L"Peripheral", L"Logo", std::to_wstring(logo)},
      {L"Paper", L"Copy", page.Copies},
  };
}
