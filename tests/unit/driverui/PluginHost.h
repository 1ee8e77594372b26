#pragma once
// Plays the printer driver's user-interface core: loads the plug-in from the
// package, makes plug-in objects through its class factory, lends it a heap,
// and records what the plug-in asks of the common property-sheet library.
#include <windows.h>
#include <prsht.h>

#include <string>
#include <vector>

#include "OemPluginKit.h"

namespace host {

// The plug-in module, loaded once from the package's amd64 folder.
HMODULE Plugin();
HRESULT GetClassObject(REFCLSID classId, REFIID interfaceId, void** out);
HRESULT CanUnloadNow();
// A new plug-in object, as the driver core makes it; null on failure.
IPrintOemUI* CreatePlugin();

// A heap the host owns, as the driver core lends it.
class Heap {
 public:
  explicit Heap(SIZE_T maximum = 0);
  ~Heap();
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;
  HANDLE Handle() const { return heap_; }
  bool Owns(const void* block) const;
  // Allocates until nothing is left.
  void Exhaust();

 private:
  HANDLE heap_;
};

// One call of the sheet function, with a copy of what it pointed at.
struct SheetCall {
  HANDLE sheet;
  UINT function;
  LPARAM lParam1;
  LPARAM lParam2;
  COMPROPSHEETUI propSheetUI;   // operation 3
  std::vector<BYTE> page;       // operation 1: the whole page description
};

// The sheet function the host hands to the plug-in.
LONG_PTR CALLBACK RecordSheetCall(HANDLE sheet, UINT function, LPARAM lParam1, LPARAM lParam2);
std::vector<SheetCall>& SheetCalls();
// What RecordSheetCall answers.
inline constexpr LONG_PTR kAddedPage = 0x5151;
inline const HANDLE kSheetHandle = reinterpret_cast<HANDLE>(0x7A11);

// A PROPSHEETUI_INFO the way the driver core fills it.
PROPSHEETUI_INFO SheetInfo(WORD reason, LPARAM lParamInit = 0);

std::wstring Text(LPCWSTR text);

}  // namespace host
