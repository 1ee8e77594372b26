#pragma once
// Owners of Win32 handles, one per kind of release call, so that no handle is
// closed by hand. Header-only and shared by every binary of the repository.
#include <windows.h>
#include <setupapi.h>
#include <winspool.h>

#include <utility>

namespace win32 {

// Owns one handle of a kind that Traits names: its type, its empty value and
// how it is released.
template <class Traits>
class UniqueOf {
 public:
  using Type = typename Traits::Type;

  UniqueOf() = default;
  explicit UniqueOf(Type handle) : handle_(handle) {}
  UniqueOf(UniqueOf&& other) noexcept : handle_(other.release()) {}
  UniqueOf& operator=(UniqueOf&& other) noexcept {
    reset(other.release());
    return *this;
  }
  UniqueOf(const UniqueOf&) = delete;
  UniqueOf& operator=(const UniqueOf&) = delete;
  ~UniqueOf() { reset(); }

  Type get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::Empty(); }
  // Where a creating call writes the handle; the previous one is released.
  Type* put() {
    reset();
    return &handle_;
  }
  Type release() { return std::exchange(handle_, Traits::Empty()); }
  void reset(Type handle = Traits::Empty()) {
    if (handle_ != Traits::Empty()) Traits::Release(handle_);
    handle_ = handle;
  }

 private:
  Type handle_ = Traits::Empty();
};

struct KernelHandleTraits {
  using Type = HANDLE;
  static Type Empty() { return nullptr; }
  static void Release(Type handle) { CloseHandle(handle); }
};
// Files and devices, whose failed open gives INVALID_HANDLE_VALUE.
struct FileHandleTraits {
  using Type = HANDLE;
  static Type Empty() { return INVALID_HANDLE_VALUE; }
  static void Release(Type handle) { CloseHandle(handle); }
};
struct RegistryKeyTraits {
  using Type = HKEY;
  static Type Empty() { return nullptr; }
  static void Release(Type key) { RegCloseKey(key); }
};
struct DeviceInfoSetTraits {
  using Type = HDEVINFO;
  static Type Empty() { return INVALID_HANDLE_VALUE; }
  static void Release(Type set) { SetupDiDestroyDeviceInfoList(set); }
};
struct PrinterHandleTraits {
  using Type = HANDLE;
  static Type Empty() { return nullptr; }
  static void Release(Type printer) { ClosePrinter(printer); }
};
struct GdiObjectTraits {
  using Type = HGDIOBJ;
  static Type Empty() { return nullptr; }
  static void Release(Type object) { DeleteObject(object); }
};
struct ModuleTraits {
  using Type = HMODULE;
  static Type Empty() { return nullptr; }
  static void Release(Type module) { FreeLibrary(module); }
};

// Threads, events, processes and other kernel objects.
using UniqueHandle = UniqueOf<KernelHandleTraits>;
using Thread = UniqueOf<KernelHandleTraits>;
using UniqueFile = UniqueOf<FileHandleTraits>;
using RegistryKey = UniqueOf<RegistryKeyTraits>;
using DeviceInfoSet = UniqueOf<DeviceInfoSetTraits>;
using PrinterHandle = UniqueOf<PrinterHandleTraits>;
using GdiObject = UniqueOf<GdiObjectTraits>;
using Module = UniqueOf<ModuleTraits>;

// An object selected into a device context for a scope; the previous one
// returns when the scope ends.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (previous_) SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// The device context of a whole window (title bar included), for a scope.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetWindowDC(window)) {}
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace win32
