/*
 * Loads the port library into the global PortLibrary table and resolves its exports by name;
 * PortLibraryUsable then checks that the exports detection needs were found.
 */
#include "detect/PortLibrary.h"

constinit PortLibraryTable PortLibrary;

namespace {

template <typename Function>
void LookUp(HMODULE module, const char* name, Function& function) {
  // The cast goes through void* to turn the generic procedure address into the typed pointer; a
  // missing export leaves null.
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

void BindPortLibrary(const wchar_t* name) {
  PortLibraryTable& table = PortLibrary;
  table.Module = LoadLibraryW(name);
  if (!table.Module) return;
  LookUp(table.Module, "PT_OpenPort", table.PT_OpenPort);
  LookUp(table.Module, "PT_ClosePort", table.PT_ClosePort);
  LookUp(table.Module, "PT_SetTimeout", table.PT_SetTimeout);
  LookUp(table.Module, "PT_SetHWND", table.PT_SetHWND);
  LookUp(table.Module, "PT_IO", table.PT_IO);
  LookUp(table.Module, "PT_PortStatus", table.PT_PortStatus);
  LookUp(table.Module, "PT_GetPorts", table.PT_GetPorts);
  LookUp(table.Module, "PT_GetPorts2", table.PT_GetPorts2);
  // Present records only that the library loaded; missing exports stay null and are judged by
  // PortLibraryUsable.
  table.Present = true;
}

void ReleasePortLibrary() {
  if (PortLibrary.Present && PortLibrary.Module) FreeLibrary(PortLibrary.Module);
  PortLibrary = PortLibraryTable{};
}

bool PortLibraryUsable() {
  // PT_SetHWND and PT_PortStatus are not required here.
  const PortLibraryTable& table = PortLibrary;
  return table.Present && table.PT_OpenPort && table.PT_ClosePort && table.PT_SetTimeout && table.PT_IO &&
         table.PT_GetPorts && table.PT_GetPorts2;
}
