#pragma once
// Test-only kernel drivers (tests/fakes/usb, tests/fakes/serial) in the test's
// own prefix: copied from beside the test program into system32\drivers and
// started as a kernel-driver service, which Wine's device host loads.
#include <string>

namespace fakes {

// Parameters key of a driver service, under HKEY_LOCAL_MACHINE.
std::wstring DriverParametersKey(const std::wstring& service);
// Installs file (e.g. fakeusbprint.sys) as service and waits until it runs.
bool StartTestDriver(const std::wstring& service, const std::wstring& file);

}  // namespace fakes
