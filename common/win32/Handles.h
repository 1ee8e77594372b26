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
struct FileSearchTraits {
  using Type = HANDLE;
  static Type Empty() { return INVALID_HANDLE_VALUE; }
  static void Release(Type search) { FindClose(search); }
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
// Device contexts that the program creates itself, such as memory DCs.
struct CreatedDcTraits {
  using Type = HDC;
  static Type Empty() { return nullptr; }
  static void Release(Type dc) { DeleteDC(dc); }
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
using FileSearch = UniqueOf<FileSearchTraits>;
using RegistryKey = UniqueOf<RegistryKeyTraits>;
using DeviceInfoSet = UniqueOf<DeviceInfoSetTraits>;
using PrinterHandle = UniqueOf<PrinterHandleTraits>;
using GdiObject = UniqueOf<GdiObjectTraits>;
using CreatedDC = UniqueOf<CreatedDcTraits>;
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

// A device context that a window lends for a scope and gets back at its end.
class LentDC {
 public:
  LentDC(const LentDC&) = delete;
  LentDC& operator=(const LentDC&) = delete;
  ~LentDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }

 protected:
  LentDC(HWND window, HDC dc) : window_(window), dc_(dc) {}

 private:
  HWND window_;
  HDC dc_;
};

// The device context of a whole window, title bar included.
class WindowDC : public LentDC {
 public:
  explicit WindowDC(HWND window) : LentDC(window, GetWindowDC(window)) {}
};

// The device context of a window's client area.
class ClientDC : public LentDC {
 public:
  explicit ClientDC(HWND window) : LentDC(window, GetDC(window)) {}
};

}  // namespace win32
