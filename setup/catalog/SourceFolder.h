#pragma once
// Which folder the installer works from. A deployment tool may start
// \\server\share\Setup.exe from any folder, so the current directory counts
// only when it holds a catalogue; otherwise the folder of Setup.exe does. The
// catalogue and the files it names (config\, x86\, amd64\) are always read
// from the same folder.
#include <functional>
#include <string>
#include <vector>

// folder\drivers.ini, or empty when that path does not fit 260 characters.
std::wstring CatalogPathIn(const std::wstring& folder);

// The first candidate whose catalogue exists; the first candidate when none
// has one (its catalogue is then simply empty).
std::wstring ChooseSourceFolder(const std::vector<std::wstring>& candidates,
                                const std::function<bool(const std::wstring&)>& fileExists);

// The folder part of a file path ("C:\a\Setup.exe" -> "C:\a"); empty without
// a backslash.
std::wstring FolderOf(const std::wstring& path);
