// The nine exports of Quirnel.dll over the one port library of the process.
#include <windows.h>

#include "PortKinds.h"
#include "PortLibrary.h"
#include "PortSerial.h"
#include "quirnel.h"

static_assert(IO_MSG_DATA == WM_USER + 1000 && IO_MSG_STATUS == WM_USER + 1001);

namespace {
// Never destroyed: a destructor would run when the host unloads the library
// and close the ports under the loader lock, waiting for threads that cannot
// end while it is held. Ports the host leaves open stay open (their threads
// keep the library loaded) until the process ends.
PortLibrary& Library() {
  static PortLibrary& library = *new PortLibrary(MakePort);
  return library;
}
}  // namespace

extern "C" {

PT_HANDLE QUIRNEL_CALL PT_OpenPort(const wchar_t* name) { return Library().OpenPort(name); }

unsigned char QUIRNEL_CALL PT_ClosePort(PT_HANDLE port) { return Library().ClosePort(port); }

unsigned char QUIRNEL_CALL PT_SetTimeout(PT_HANDLE port, int32_t milliseconds) {
  return Library().SetTimeout(port, milliseconds);
}

unsigned char QUIRNEL_CALL PT_SetHWND(PT_HANDLE port, HWND window) { return Library().SetWindow(port, window); }

uint32_t QUIRNEL_CALL PT_IO(PT_HANDLE port, const uint8_t* writeData, int32_t* writeLength, uint8_t* readBuffer,
                            int32_t* readLength) {
  return Library().IO(port, writeData, writeLength, readBuffer, readLength);
}

int32_t QUIRNEL_CALL PT_PortStatus(PT_HANDLE port) { return Library().PortStatus(port); }

int32_t QUIRNEL_CALL PT_GetPorts(uint32_t kind, wchar_t* buffer, uint32_t capacity) {
  return Library().GetPorts(kind, ListCall::GetPorts, buffer, capacity);
}

int32_t QUIRNEL_CALL PT_GetPorts2(uint32_t kind, wchar_t* buffer, uint32_t capacity) {
  return Library().GetPorts(kind, ListCall::GetPorts2, buffer, capacity);
}

// Only the baud rate is applied; the other settings are accepted as they are.
int32_t QUIRNEL_CALL PT_ConfigPorts(PT_HANDLE port, int32_t baud, wchar_t /*parity*/, int32_t /*dataBits*/,
                                    int32_t /*stopBits*/) {
  CPort* serial = Library().FindSerial(port);
  return serial && static_cast<CPortSerial*>(serial)->SetBaudRate(baud) ? 1 : 0;
}

}  // extern "C"
