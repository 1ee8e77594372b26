#pragma once
#include <windows.h>

// The per-printer value of the printer-properties item, kept as printer data
// "OEMUI_VALUE" (REG_DWORD). Anything missing, unreadable or above 100 reads as 0.
DWORD ReadOemUiValue(HANDLE printer);
// The spooler's answer is not reported: a lost value shows 0 next time.
void WriteOemUiValue(HANDLE printer, DWORD value);
