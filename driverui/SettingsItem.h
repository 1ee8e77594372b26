#pragma once
#include <windows.h>
#include <compstui.h>

// Zeroes the plug-in's items in the driver's settings tree (no DEVMODE field
// behind them) and stamps their size.
void ClearSettingsItems(OPTITEM* items, DWORD count);

// Makes an item a collapsed whole number from 0 to 100 with up and down
// arrows; its option type comes from the driver core's heap. False when that
// allocation fails.
bool FillSettingsItem(HANDLE heap, OPTITEM& item, LPWSTR name, LONG selection);
