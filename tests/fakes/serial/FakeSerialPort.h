#pragma once
// A serial port for tests under Wine, served by the test driver
// (fakeserial.sys) and relayed to a printer emulator's terminal, with modem
// lines, line errors and write outcomes that the test sets.
#include <windows.h>
#include <winioctl.h>

#include <optional>
#include <string>

#include "FakeSerialControl.h"

namespace fakes {

// Starts the driver serving port (e.g. COM21) in front of the with-printers
// pty emulator of that name. Once per prefix.
bool PlugInSerialPort(const std::wstring& port, const std::string& emulator);
// MS_CTS_ON, MS_DSR_ON, MS_RING_ON, MS_RLSD_ON as the port reports them; a
// change raises the matching line events.
bool SetModemLines(DWORD lines);
// How the port ends writes: FAKE_SERIAL_WRITES_RELAY, _STALL or _FAIL.
bool SetSerialWrites(DWORD mode);
// A framing error on the line (EV_ERR).
bool RaiseLineError();
// Completes the port's pending read with no bytes; false when none is pending.
bool EndSerialRead();
// Whether the port serves the event mask and WaitCommEvent (the start) or
// refuses them as not supported.
bool SetLineEvents(bool served);
// What the port was asked so far.
std::optional<FAKE_SERIAL_STATE> SerialPortState();

}  // namespace fakes
