#pragma once
// The synchronous device I/O that the parallel and file ports share.
#include <windows.h>

#include "CPort.h"

// One write. The bytes written, 0 when not open or on failure.
std::int32_t SyncWrite(CPort& port, const std::uint8_t* data, std::int32_t length);
// One read; the bytes read, 0 when not open or on failure.
std::uint32_t SyncRead(CPort& port, std::uint8_t* buffer, std::int32_t length);
// Closes the device of an open port. Returns 1.
std::int32_t SyncClose(CPort& port);
// Keeps an opened device; open = 1 when it is valid. Returns open.
std::int32_t SyncAdopt(CPort& port, HANDLE device);
