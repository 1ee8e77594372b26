#pragma once
// Where a test program running under Wine finds the package, the build tree and
// a scratch folder of its own. The launcher passes Unix paths; the prefix maps
// them through its Z: drive.
#include <string>

namespace testenv {

// Z:\... form of a Unix path.
std::wstring WindowsPathOf(const std::string& unixPath);
// Value of an environment variable set by the launcher, or empty.
std::string Variable(const char* name);
// dist\win64 of the source tree (Windows form).
std::wstring DistDir();
// Root of the source tree (Windows form).
std::wstring SourceRoot();
// Folder of the running test program.
std::wstring ProgramDir();
// A new empty folder under the prefix's temporary folder.
std::wstring MakeScratchDir(const std::wstring& hint);
// Recursively copies a folder; false on any failure.
bool CopyTree(const std::wstring& from, const std::wstring& to);
// Writes UTF-8 (or raw) bytes to a file, replacing it.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
// Reads a whole file; empty when missing.
std::string ReadFileBytes(const std::wstring& path);

}  // namespace testenv
