/*
 * Holds the module-wide state and the three COM entry points. DllMain records the instance handle,
 * and DllGetClassObject hands out a fresh factory for CLSID_OEMUI. DllCanUnloadNow answers S_OK
 * only while no CPluginUI lives and no LockServer lock is held. CPluginUI's constructor and
 * destructor move the live count.
 */
#include "PluginModule.h"

#include <objbase.h>

#include <new>

#include "OemPluginKit.h"
#include "PluginClassFactory.h"

namespace {
HINSTANCE moduleInstance = nullptr;
volatile LONG serverLocks = 0;
volatile LONG liveObjects = 0;
}  // namespace

HINSTANCE PluginInstance() { return moduleInstance; }
void SetPluginInstance(HINSTANCE instance) { moduleInstance = instance; }

void LockPluginServer(bool lock) {
  if (lock) {
    InterlockedIncrement(&serverLocks);
  } else {
    InterlockedDecrement(&serverLocks);
  }
}

void PluginObjectCreated() { InterlockedIncrement(&liveObjects); }
void PluginObjectDestroyed() { InterlockedDecrement(&liveObjects); }

bool PluginModuleIdle() {
  // A compare-exchange of 0 with 0 never changes the value, so it reads the value atomically.
  return InterlockedCompareExchange(&liveObjects, 0, 0) == 0 && InterlockedCompareExchange(&serverLocks, 0, 0) == 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) SetPluginInstance(instance);
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID interfaceId, LPVOID* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualCLSID(classId, CLSID_OEMUI)) return CLASS_E_CLASSNOTAVAILABLE;
  CPluginClassFactory* factory = new (std::nothrow) CPluginClassFactory;
  if (!factory) return E_OUTOFMEMORY;
  // Same ownership step as CreateInstance: the caller keeps the query's reference, and a failed
  // query lets Release delete the factory.
  const HRESULT result = factory->QueryInterface(interfaceId, out);
  factory->Release();
  return result;
}

STDAPI DllCanUnloadNow() { return PluginModuleIdle() ? S_OK : S_FALSE; }
