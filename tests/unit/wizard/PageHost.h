#pragma once
// Pages under test live as children of one visible top-level host window and
// are driven with the messages their controls would send.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/DialogEx.h"

namespace pagehost {

// Loads the language library beside the test program once and switches the
// interface language the pages read.
void UseLanguage(bool chinese);
// The language library's text, as the pages would load it.
std::wstring Text(unsigned id);

// Creates page as a shown child of the host window, the host sized to it.
bool Open(CDialogEx& page);
// Delivers every pending message (paints included).
void Pump();

void Click(const CDialogEx& page, int id);
void SelectListEntry(const CDialogEx& page, int id, int index);
void SelectComboEntry(const CDialogEx& page, int id, int index);
std::vector<std::wstring> ListEntries(const CDialogEx& page, int id);
std::vector<std::wstring> ComboEntries(const CDialogEx& page, int id);
int ListSelection(const CDialogEx& page, int id);
int ComboSelection(const CDialogEx& page, int id);
bool IsShown(const CDialogEx& page, int id);

// Message boxes shown on this thread while it lives: each is recorded and
// answered with OK.
struct SeenMessage {
  std::wstring caption;
  std::wstring text;
  bool hasInformationIcon;
};
class MessageBoxCatcher {
 public:
  MessageBoxCatcher();
  ~MessageBoxCatcher();
  MessageBoxCatcher(const MessageBoxCatcher&) = delete;
  MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;
  const std::vector<SeenMessage>& Seen() const;
};

// The page's pixels as they are on screen, 0x00RRGGBB row by row.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned> rgb;
  unsigned At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
Pixels Capture(const CDialogEx& page);

// Saves a PNG of the host window (and so of the page) as the X server shows
// it, under $TESSALY_SCREENS (or <build>/screens) as name.png.
bool SaveScreenshot(const std::string& name);

}  // namespace pagehost
