#pragma once
// The several-printers page's reading of the detected-printer list: entries of
// a port name, ',', a description, each closed by ';'.
#include <string>
#include <vector>

// The entries without their ';'; the text after the last ';' is not one.
std::vector<std::wstring> DetectedEntries(const std::wstring& listText);

// USB port number of an entry: its port name (the text before the first ',')
// read as a decimal number from its fourth character on; 0 when there is none.
int TestPortNumber(const std::wstring& entry);
