/*
 * Declares the factory object. It is not counted among the module's live objects, so only its
 * LockServer calls, not its own lifetime, keep DllCanUnloadNow from answering S_OK.
 */
#pragma once
#include <windows.h>
#include <unknwn.h>

// Makes CPluginUI objects for the driver's user-interface core.
class CPluginClassFactory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID interfaceId, void** out) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

 private:
  volatile LONG references_ = 1;
};
