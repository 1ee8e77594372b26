/*
 * Implements the class factory that DllGetClassObject returns. CreateInstance builds a CPluginUI
 * and refuses aggregation, and LockServer forwards to the module's lock count. The factory's own
 * reference count starts at 1, and it deletes itself when Release brings it to 0.
 */
#include "PluginClassFactory.h"

#include <new>

#include "PluginModule.h"
#include "PluginUI.h"

HRESULT STDMETHODCALLTYPE CPluginClassFactory::QueryInterface(REFIID interfaceId, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(interfaceId, IID_IUnknown) || IsEqualIID(interfaceId, IID_IClassFactory)) {
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CPluginClassFactory::AddRef() { return InterlockedIncrement(&references_); }

ULONG STDMETHODCALLTYPE CPluginClassFactory::Release() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return left;
}

HRESULT STDMETHODCALLTYPE CPluginClassFactory::CreateInstance(IUnknown* outer, REFIID interfaceId, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  CPluginUI* plugin = new (std::nothrow) CPluginUI;
  if (!plugin) return E_OUTOFMEMORY;
  // The new object holds 1 reference. A successful query makes it 2, and the Release below leaves
  // the caller's 1; a failed query leaves 1, and the Release deletes the object.
  const HRESULT result = plugin->QueryInterface(interfaceId, out);
  plugin->Release();
  return result;
}

HRESULT STDMETHODCALLTYPE CPluginClassFactory::LockServer(BOOL lock) {
  LockPluginServer(lock != FALSE);
  return S_OK;
}
