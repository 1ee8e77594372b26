/*
 * Maps the launcher's Unix paths and environment variables to Windows paths under Wine's Z: drive,
 * and gives tests small file helpers. DistDir and SourceRoot are derived from TESSALY_DIST and
 * TESSALY_ROOT. The file helpers report failure by returning false or an empty string rather than
 * by throwing.
 */
#include "TestEnvironment.h"

#include <windows.h>

#include <cstdlib>

#include "common/win32/Handles.h"

namespace testenv {

std::wstring WindowsPathOf(const std::string& unixPath) {
  std::wstring out = L"Z:";
  // Each byte is widened on its own, so "/tmp/a" becomes "Z:\tmp\a". A byte above 127 becomes one
  // wchar_t of the same value and is not decoded as UTF-8.
  for (char c : unixPath) out += (c == '/') ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
  return out;
}

std::string Variable(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::wstring DistDir() {
  const std::string d = Variable("TESSALY_DIST");
  // When TESSALY_DIST is unset, falls back to dist\win64 under the source root.
  return d.empty() ? SourceRoot() + L"\\dist\\win64" : WindowsPathOf(d);
}

// When TESSALY_ROOT is unset, this is just "Z:".
std::wstring SourceRoot() { return WindowsPathOf(Variable("TESSALY_ROOT")); }

std::wstring ProgramDir() {
  wchar_t buf[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  std::wstring p(buf, n);
  // Cuts the file name off the module path.
  return p.substr(0, p.find_last_of(L'\\'));
}

std::wstring MakeScratchDir(const std::wstring& hint) {
  wchar_t tmp[MAX_PATH];
  GetTempPathW(MAX_PATH, tmp);
  // Starting from the tick count makes parallel runs unlikely to collide. A name that already
  // exists moves on to the next number; any other error gives "".
  for (unsigned i = GetTickCount();; ++i) {
    std::wstring dir = std::wstring(tmp) + L"tessaly-" + hint + L"-" + std::to_wstring(i);
    if (CreateDirectoryW(dir.c_str(), nullptr)) return dir;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return L"";
  }
}

bool CopyTree(const std::wstring& from, const std::wstring& to) {
  // A target that already exists is accepted, so the copy merges into it.
  if (!CreateDirectoryW(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  WIN32_FIND_DATAW fd;
  const win32::FileSearch search(FindFirstFileW((from + L"\\*").c_str(), &fd));
  if (!search) return false;
  bool ok = true;
  do {
    std::wstring name = fd.cFileName;
    // Inside do-while, continue jumps to the condition, so FindNextFileW still advances.
    if (name == L"." || name == L"..") continue;
    const std::wstring src = from + L"\\" + name, dst = to + L"\\" + name;
    // CopyFileW with FALSE overwrites existing files. The first failure ends the walk and is
    // returned.
    ok = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? CopyTree(src, dst)
                                                           : CopyFileW(src.c_str(), dst.c_str(), FALSE) != 0;
  } while (ok && FindNextFileW(search.get(), &fd));
  return ok;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  const win32::UniqueFile file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  // A short write counts as failure.
  return ok && written == bytes.size();
}

std::string ReadFileBytes(const std::wstring& path) {
  const win32::UniqueFile file(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return "";
  std::string out;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(file.get(), buf, sizeof buf, &n, nullptr) && n > 0) out.append(buf, n);
  return out;
}

}  // namespace testenv
