/*
 * Loads the plug-in DLL once and drives it only through its exports, so CreatePlugin goes from
 * DllGetClassObject through the class factory to an IPrintOemUI. Heap wraps a private Win32 heap
 * that the tests lend to the plug-in. RecordSheetCall stands in for the sheet function: it appends
 * each call, with a copy of its data, to one process-wide vector that tests clear and then read in
 * call order.
 */
#include "PluginHost.h"

#include "TestEnvironment.h"

namespace host {

HMODULE Plugin();

namespace {

using GetClassObjectFn = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using CanUnloadNowFn = HRESULT(STDAPICALLTYPE*)();

HMODULE LoadFromPackage() {
  const std::wstring path = testenv::DistDir() + L"\\amd64\\Tirnaui.dll";
  return LoadLibraryW(path.c_str());
}

// A function the plug-in exports, or null.
template <typename Fn>
Fn Export(const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(Plugin(), name)));
}

}  // namespace

HMODULE Plugin() {
  // The static loads the module on first use only; a failed load leaves it null and is not
  // retried.
  static const HMODULE module = LoadFromPackage();
  return module;
}

HRESULT GetClassObject(REFCLSID classId, REFIID interfaceId, void** out) {
  auto fn = Export<GetClassObjectFn>("DllGetClassObject");
  // A missing export answers E_UNEXPECTED instead of a call through a null pointer.
  return fn ? fn(classId, interfaceId, out) : E_UNEXPECTED;
}

HRESULT CanUnloadNow() {
  auto fn = Export<CanUnloadNowFn>("DllCanUnloadNow");
  return fn ? fn() : E_UNEXPECTED;
}

IPrintOemUI* CreatePlugin() {
  IClassFactory* factory = nullptr;
  if (FAILED(GetClassObject(CLSID_OEMUI, IID_IClassFactory, reinterpret_cast<void**>(&factory)))) return nullptr;
  IPrintOemUI* plugin = nullptr;
  factory->CreateInstance(nullptr, IID_IPrintOemUI, reinterpret_cast<void**>(&plugin));
  factory->Release();
  return plugin;
}

// Initial and maximum size are equal: 0 gives a growable heap, and a nonzero size gives a fixed
// one that Exhaust can use up.
Heap::Heap(SIZE_T maximum) : heap_(HeapCreate(0, maximum, maximum)) {}
Heap::~Heap() { HeapDestroy(heap_); }
bool Heap::Owns(const void* block) const { return block && HeapValidate(heap_, 0, block); }
void Heap::Exhaust() {
  while (HeapAlloc(heap_, 0, 16)) {
  }
}

std::vector<SheetCall>& SheetCalls() {
  static std::vector<SheetCall> calls;
  return calls;
}

LONG_PTR CALLBACK RecordSheetCall(HANDLE sheet, UINT function, LPARAM lParam1, LPARAM lParam2) {
  SheetCall call{sheet, function, lParam1, lParam2, {}, {}};
  if (function == CPSFUNC_ADD_PCOMPROPSHEETUIW) {
    call.propSheetUI = *reinterpret_cast<const COMPROPSHEETUI*>(lParam1);
  } else if (function == CPSFUNC_ADD_PROPSHEETPAGEW) {
    const auto* bytes = reinterpret_cast<const BYTE*>(lParam1);
    call.page.assign(bytes, bytes + reinterpret_cast<const PROPSHEETPAGEW*>(lParam1)->dwSize);
  }
  SheetCalls().push_back(call);
  // SET_RESULT answers 1; every other function answers kAddedPage, which the tests then expect
  // back as the page handle.
  return function == CPSFUNC_SET_RESULT ? 1 : kAddedPage;
}

PROPSHEETUI_INFO SheetInfo(WORD reason, LPARAM lParamInit) {
  PROPSHEETUI_INFO info{};
  info.cbSize = sizeof info;
  info.Version = PROPSHEETUI_INFO_VERSION;
  info.Reason = reason;
  info.hComPropSheet = kSheetHandle;
  info.pfnComPropSheet = RecordSheetCall;
  info.lParamInit = lParamInit;
  // The plug-in must overwrite this, so a refused call that leaves it in place shows in the test.
  info.Result = 0xDEAD;
  return info;
}

std::wstring Text(LPCWSTR text) { return text ? text : L"(null)"; }

}  // namespace host
