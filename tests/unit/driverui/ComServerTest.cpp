// The plug-in as a COM in-process server: class object, factory, object
// lifetime and when the module may be unloaded.
#include <gtest/gtest.h>

#include "PluginHost.h"
#include "common/win32/Handles.h"

namespace {

// Any class id but the plug-in class.
constexpr CLSID kOtherClass = {0xABCE80D7, 0x9F46, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xED}};

// The EXPECT records a failure but does not stop the test, so callers still check the returned
// pointer for null.
IClassFactory* Factory() {
  IClassFactory* factory = nullptr;
  EXPECT_EQ(host::GetClassObject(CLSID_OEMUI, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
  return factory;
}

// Controlling unknown passed to CreateInstance to ask for aggregation. It answers no interface and
// returns fixed counts; only its address matters here.
struct Outer : IUnknown {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

}  // namespace

// Only the class-object and unload entry points are exported; there is no self-registration entry.
TEST(ComServer, ModuleExportsTheTwoEntryPoints) {
  ASSERT_NE(host::Plugin(), nullptr) << "Tirnaui.dll is missing from the package: run scripts/package";
  EXPECT_NE(GetProcAddress(host::Plugin(), "DllGetClassObject"), nullptr);
  EXPECT_NE(GetProcAddress(host::Plugin(), "DllCanUnloadNow"), nullptr);
  EXPECT_EQ(GetProcAddress(host::Plugin(), "DllRegisterServer"), nullptr);
}

// On every failure the out pointer is reset to null, even though the caller preset it to 1. The
// class object hands out IUnknown and IClassFactory, but never the plug-in interface itself.
TEST(ComServer, ClassObjectRules) {
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(host::GetClassObject(kOtherClass, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(host::GetClassObject(CLSID_OEMUI, IID_IClassFactory, nullptr), E_POINTER);
  out = reinterpret_cast<void*>(1);
  EXPECT_EQ(host::GetClassObject(CLSID_OEMUI, IID_IPrintOemUI, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);

  IUnknown* unknown = nullptr;
  ASSERT_EQ(host::GetClassObject(CLSID_OEMUI, IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  // The caller holds the only reference.
  EXPECT_EQ(unknown->AddRef(), 2u);
  EXPECT_EQ(unknown->Release(), 1u);
  EXPECT_EQ(unknown->Release(), 0u);
}

// QueryInterface on the factory for IUnknown returns the same pointer. Failed CreateInstance calls
// null the out pointer and leave no live object, which CanUnloadNow then confirms.
TEST(ComServer, FactoryInterfacesAndCreation) {
  IClassFactory* factory = Factory();
  ASSERT_NE(factory, nullptr);
  IUnknown* unknown = nullptr;
  EXPECT_EQ(factory->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  EXPECT_EQ(static_cast<void*>(unknown), static_cast<void*>(factory));
  // Back to 1, the reference Factory() returned.
  EXPECT_EQ(unknown->Release(), 1u);
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->QueryInterface(IID_IPrintOemUI, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);

  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemUI, nullptr), E_POINTER);
  Outer outer;
  out = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->CreateInstance(&outer, IID_IPrintOemUI, &out), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, nullptr);
  // An unsupported interface leaves no object behind.
  out = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // S_OK here shows the failed creations left nothing alive; any live object would make this
  // S_FALSE.
  EXPECT_EQ(host::CanUnloadNow(), S_OK);

  IPrintOemUI* plugin = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemUI, reinterpret_cast<void**>(&plugin)), S_OK);
  // The factory drops to zero on its own; the plug-in it made keeps its own count.
  EXPECT_EQ(factory->Release(), 0u);
  EXPECT_EQ(plugin->Release(), 0u);
}

// Counts go as follows: creation 1, QueryInterface for IUnknown 2, QueryInterface for the plug-in
// 3, explicit AddRef 4. Each release steps the count down by one, and only the last release lets
// the module unload.
TEST(ComServer, PluginInterfacesAndReferenceCounts) {
  IPrintOemUI* plugin = host::CreatePlugin();
  ASSERT_NE(plugin, nullptr);
  IUnknown* unknown = nullptr;
  ASSERT_EQ(plugin->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  EXPECT_EQ(static_cast<void*>(unknown), static_cast<void*>(plugin));
  IPrintOemUI* again = nullptr;
  ASSERT_EQ(unknown->QueryInterface(IID_IPrintOemUI, reinterpret_cast<void**>(&again)), S_OK);
  EXPECT_EQ(again, plugin);
  for (const IID* unsupported : {&IID_IClassFactory, &IID_IPrintOemDriverUI, &IID_IDispatch}) {
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(plugin->QueryInterface(*unsupported, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
  }
  EXPECT_EQ(plugin->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(plugin->AddRef(), 4u);
  EXPECT_EQ(plugin->Release(), 3u);
  EXPECT_EQ(again->Release(), 2u);
  EXPECT_EQ(unknown->Release(), 1u);
  // One reference still held, so the object keeps the module loaded.
  EXPECT_EQ(host::CanUnloadNow(), S_FALSE);
  EXPECT_EQ(plugin->Release(), 0u);
  EXPECT_EQ(host::CanUnloadNow(), S_OK);
}

// The lock count goes 1, 2, 1, 0 while two objects are created. The module may unload only once
// the lock count and the number of live objects are both zero.
TEST(ComServer, UnloadWaitsForObjectsAndLocks) {
  ASSERT_EQ(host::CanUnloadNow(), S_OK);
  IClassFactory* factory = Factory();
  ASSERT_NE(factory, nullptr);
  // A factory alone does not hold the module; a lock does.
  EXPECT_EQ(host::CanUnloadNow(), S_OK);
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(host::CanUnloadNow(), S_FALSE);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  // One lock still held.
  EXPECT_EQ(host::CanUnloadNow(), S_FALSE);
  IPrintOemUI* first = host::CreatePlugin();
  IPrintOemUI* second = host::CreatePlugin();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  // No locks are left, but the two live objects still hold the module.
  EXPECT_EQ(host::CanUnloadNow(), S_FALSE);
  first->Release();
  EXPECT_EQ(host::CanUnloadNow(), S_FALSE);
  second->Release();
  EXPECT_EQ(host::CanUnloadNow(), S_OK);
  factory->Release();
}

namespace {

// A thread routine must be a WINAPI function: a lambda has the wrong calling
// convention on 32-bit builds.
DWORD WINAPI AddRefReleaseRounds(LPVOID p) {
  auto* object = static_cast<IPrintOemUI*>(p);
  // Each round adds and removes one reference, so the count is back where it started once the loop
  // ends.
  for (int i = 0; i < 20000; ++i) {
    object->AddRef();
    object->Release();
  }
  return 0;
}

}  // namespace

// Four threads run AddRef/Release pairs on one object at the same time. If any update were lost,
// the count after the join would not be 1, and AddRef would not return 2.
TEST(ComServer, ReferenceCountsHoldAcrossThreads) {
  IPrintOemUI* plugin = host::CreatePlugin();
  ASSERT_NE(plugin, nullptr);
  constexpr int kThreads = 4;
  // running holds the raw handles that WaitForMultipleObjects takes, taken from the owning
  // wrappers.
  win32::Thread threads[kThreads];
  HANDLE running[kThreads];
  for (int i = 0; i < kThreads; ++i) {
    threads[i].reset(CreateThread(nullptr, 0, AddRefReleaseRounds, plugin, 0, nullptr));
    running[i] = threads[i].get();
  }
  // TRUE waits for all four threads to finish before any count is checked.
  WaitForMultipleObjects(kThreads, running, TRUE, INFINITE);
  EXPECT_EQ(plugin->AddRef(), 2u);
  plugin->Release();
  EXPECT_EQ(plugin->Release(), 0u);
  EXPECT_EQ(host::CanUnloadNow(), S_OK);
}
