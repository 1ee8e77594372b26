#pragma once
// What the receipt settings page shows and stores: its lists, the values it
// loads from pageconfig.dat, the selections they give and the writes of a save.
#include <string>

#include "lang/TextIds.h"
#include "settings/PageConfig.h"
#include "settings/UnitConversion.h"

// Language texts of each list, in item order: an item's index is the value
// stored for it.
inline constexpr unsigned kReceiptPaperTypeTexts[] = {IDS_PAPER_ROLL, IDS_PAPER_BLACK_MARK, IDS_PAPER_HOLE,
                                                     IDS_PAPER_LABEL};
// Height unused, height used.
inline constexpr unsigned kPrintModeTexts[] = {IDS_PRINT_MODE_AUTO, IDS_PRINT_MODE_FIXED};
inline constexpr unsigned kCutterTexts[] = {IDS_CUT_NONE, IDS_CUT_FULL_AT_END, IDS_CUT_FULL_PER_PAGE,
                                           IDS_CUT_PARTIAL_AT_END, IDS_CUT_PARTIAL_PER_PAGE};
inline constexpr unsigned kBeeperTexts[] = {IDS_BEEP_OFF, IDS_BEEP_AT_END, IDS_BEEP_PER_PAGE};
inline constexpr unsigned kLogoTexts[] = {IDS_LOGO_OFF, IDS_LOGO_ON};
inline constexpr int kLogoIndexCount = 8;

// Cut's value when the file holds none: the model then decides.
constexpr int kCutNotStored = -1;

struct ReceiptSettings {
  int Type = 0;
  int Dim = 0;
  int Autohigh = 0;
  int Height = 0;
  int Beep = 0;
  int Logo = 0;  // below 1: no logo; n: stored logo n - 1
  int Copy = 1;
  // Shown as stored, so that a visit of the page changes none of them.
  std::wstring HeightText = L"0";
  std::wstring FeedBefore = L"0";
  std::wstring FeedAfter = L"0";
  int Cut = kCutNotStored;
};

ReceiptSettings LoadReceiptSettings(const PageConfigStore& store);

// List selections, -1 where a stored value names no item.
struct ReceiptSelections {
  int Type = -1;
  int Dim = -1;
  int PrintMode = -1;
  int Cutter = -1;
  int Beep = -1;
  int Logo = -1;
  int LogoIndex = -1;
};

// The cutter list shows the stored choice; without one, the model's default
// (item 1 for a model with a cutter, else item 0).
ReceiptSelections SelectionsFor(const ReceiptSettings& stored, bool modelHasCutter);


bool HeightUsed(int printModeSelection);
bool LogoIndexUsed(int logoSelection);

// The page's controls as a save finds them.
struct ReceiptPageValues {
  int Type = -1;
  int Dim = -1;
  int PrintMode = -1;
  std::wstring Height;
  std::wstring FeedBefore;
  std::wstring FeedAfter;
  int Cutter = -1;
  int Beep = -1;
  int Logo = -1;
  int LogoIndex = -1;
  std::wstring Copies;
};

// Typed texts are stored as typed. A logo switched off stores 0, so the page
// shows it off when it is filled again.
PageConfigWrites ReceiptSettingsWrites(const ReceiptPageValues& page);
