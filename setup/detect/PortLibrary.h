#pragma once
// The port library, loaded by name when the process starts: the exports the
// installer calls, and whether the library was found.
#include <windows.h>

#include "quirnel.h"

struct PortLibraryTable {
  HMODULE Module = nullptr;
  PFN_PT_OpenPort PT_OpenPort = nullptr;
  PFN_PT_ClosePort PT_ClosePort = nullptr;
  PFN_PT_SetTimeout PT_SetTimeout = nullptr;
  PFN_PT_SetHWND PT_SetHWND = nullptr;
  PFN_PT_IO PT_IO = nullptr;
  PFN_PT_PortStatus PT_PortStatus = nullptr;
  PFN_PT_GetPorts PT_GetPorts = nullptr;
  PFN_PT_GetPorts2 PT_GetPorts2 = nullptr;
  bool Present = false;
};

extern constinit PortLibraryTable PortLibrary;

constexpr wchar_t kPortLibraryName[] = L"Quirnel.dll";

// Loads the library from the normal search path and looks up its exports.
void BindPortLibrary(const wchar_t* name = kPortLibraryName);
// Frees the library when it was loaded and empties the table.
void ReleasePortLibrary();

// True when the library is loaded with every export that detection and the
// test print call.
bool PortLibraryUsable();

// Binds on construction and releases on destruction; start-up defines one, so
// the library is released at process exit.
class PortLibraryBinding {
 public:
  PortLibraryBinding() { BindPortLibrary(); }
  ~PortLibraryBinding() { ReleasePortLibrary(); }
  PortLibraryBinding(const PortLibraryBinding&) = delete;
  PortLibraryBinding& operator=(const PortLibraryBinding&) = delete;
};
