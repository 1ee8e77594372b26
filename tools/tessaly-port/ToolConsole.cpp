#include "ToolConsole.h"

#include <io.h>

#include <cstdio>
#include <string>

namespace {

// A handle of our own: pointing the C runtime's standard output elsewhere
// closes the handle it had.
HANDLE OwnCopy(HANDLE handle) {
  HANDLE copy = nullptr;
  const HANDLE self = GetCurrentProcess();
  return DuplicateHandle(self, handle, self, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS) ? copy : handle;
}

}  // namespace

ToolConsole::ToolConsole() : out_(OwnCopy(GetStdHandle(STD_OUTPUT_HANDLE))), err_(GetStdHandle(STD_ERROR_HANDLE)) {
  // Both the handle a library's C runtime takes when it starts and the C
  // runtime this program shares with it.
  SetStdHandle(STD_OUTPUT_HANDLE, err_);
  if (_fileno(stderr) >= 0) _dup2(_fileno(stderr), _fileno(stdout));
}

void ToolConsole::Write(HANDLE handle, const std::wstring& text) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || text.empty()) return;
  DWORD mode = 0, done = 0;
  if (GetConsoleMode(handle, &mode)) {
    WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
    return;
  }
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       nullptr);
  if (size <= 0) return;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
}
