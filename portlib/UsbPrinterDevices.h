#pragma once
// The present USB devices and the printer port numbers that the system's USB
// printing support recorded for them.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Calls visit with each present USB device interface path, in enumeration
// order, until visit returns false or a path cannot be read. False when the
// enumeration itself failed.
bool ForEachUsbDevicePath(const std::function<bool(const std::wstring& path)>& visit);

// The "Port Number" values of the printer-class entries whose names contain
// the device path's instance segment, in registry order. Only 4-byte numbers
// count.
std::vector<DWORD> PrinterPortNumbers(const std::wstring& devicePath);
