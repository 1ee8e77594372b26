/*
 * Drives the fake serial driver from the test process. PlugInSerialPort writes the port name and
 * the emulator's terminal as text values under the driver's parameters key, then starts the
 * driver. Every other call opens the driver's control device, sends one control code and closes it
 * again, so these calls can only succeed after PlugInSerialPort has started the driver.
 */
#include "FakeSerialPort.h"

#include "FakePrinters.h"
#include "TestDriver.h"

namespace fakes {
namespace {

const wchar_t kService[] = L"FakeSerial";

bool SetText(const std::wstring& key, const wchar_t* name, const std::wstring& text) {
  // The size counts the terminating null; for example "COM21" is stored as (5 + 1) * 2 = 12 bytes.
  return RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name, REG_SZ, text.c_str(),
                         static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// The device is opened afresh for each call with no sharing. A call counts as done only when the
// driver returns exactly outSize bytes, so calls with no output need zero bytes back.
bool Control(DWORD code, const void* in, DWORD inSize, void* out = nullptr, DWORD outSize = 0) {
  HANDLE control = CreateFileW(L"\\\\.\\" FAKE_SERIAL_CONTROL_NAME, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, 0, nullptr);
  if (control == INVALID_HANDLE_VALUE) return false;
  DWORD got = 0;
  const bool ok = DeviceIoControl(control, code, const_cast<void*>(in), inSize, out, outSize, &got, nullptr) &&
                  got == outSize;
  CloseHandle(control);
  return ok;
}

}  // namespace

bool PlugInSerialPort(const std::wstring& port, const std::string& emulator) {
  const std::wstring key = DriverParametersKey(kService);
  return SetText(key, L"Port", port) && SetText(key, L"Line", L"\\??\\" + PrinterTerminal(emulator)) &&
         StartTestDriver(kService, L"fakeserial.sys");
}

bool SetModemLines(DWORD lines) { return Control(IOCTL_FAKE_SERIAL_SET_MODEM, &lines, sizeof lines); }

bool SetSerialWrites(DWORD mode) { return Control(IOCTL_FAKE_SERIAL_SET_WRITES, &mode, sizeof mode); }

bool RaiseLineError() { return Control(IOCTL_FAKE_SERIAL_RAISE_ERROR, nullptr, 0); }

bool EndSerialRead() { return Control(IOCTL_FAKE_SERIAL_END_READ, nullptr, 0); }

bool SetLineEvents(bool served) {
  const DWORD value = served ? 1 : 0;
  return Control(IOCTL_FAKE_SERIAL_SET_LINE_EVENTS, &value, sizeof value);
}

std::optional<FAKE_SERIAL_STATE> SerialPortState() {
  FAKE_SERIAL_STATE state{};
  if (!Control(IOCTL_FAKE_SERIAL_GET_STATE, nullptr, 0, &state, sizeof state)) return std::nullopt;
  return state;
}

}  // namespace fakes
