#pragma once
// Names the installation derives from the processor architecture, and the one
// port monitor it knows.
#include <cstddef>
#include <string>

// Every path and joined list the installation builds must fit a buffer of this
// many characters, terminator included; longer ones fail instead of being cut.
constexpr std::size_t kPathChars = 260;

inline constexpr wchar_t kPjlMonitorName[] = L"Varnel PJL Monitor";

// Folder of the installer's source holding one architecture's driver binaries:
// "amd64" for x64 (1), "ia64" for Itanium (2), "x86" for everything else.
std::wstring ArchFolder(int architecture);

// Environment the spooler registers drivers and monitors under: "Windows x64",
// "Windows ia64", otherwise "Windows NT x86".
std::wstring SpoolerEnvironment(int architecture);

// Whether text fits a kPathChars buffer with its terminator.
bool FitsPathBuffer(const std::wstring& text);
