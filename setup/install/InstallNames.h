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

// Where one architecture's driver goes, as the spooler sees it. A 32-bit
// installer on 64-bit Windows installs the 64-bit driver: its own process
// architecture must not choose the spooler's environment or folder.
struct InstallTarget {
  // The spooler's environment for the driver folder, the driver and the monitor.
  std::wstring Environment;
  // The package folder that holds the binaries for it.
  std::wstring ArchFolder;
  // Copies into the system directory must get past the 32-bit file-system
  // redirection to reach the 64-bit one.
  bool LiftFsRedirection = false;
};

// Architecture codes as above: 0 x86, 1 x64, 2 Itanium, anything else x86.
InstallTarget InstallTargetFor(int processArchitecture, int systemArchitecture);

// Whether text fits a kPathChars buffer with its terminator.
bool FitsPathBuffer(const std::wstring& text);
