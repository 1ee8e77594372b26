#pragma once
#include <windows.h>

// A string resource copied into the driver core's heap, or null when the
// module has no such string. The heap owns every block, failed or not.
LPWSTR LoadHeapString(HANDLE heap, HMODULE module, UINT id);
