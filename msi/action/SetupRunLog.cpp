/*
 * Creates a uniquely named empty file in the temporary folder, reads it back whole as bytes, and
 * deletes it on destruction.
 */
#include "SetupRunLog.h"

#include <windows.h>

#include "ChildProcess.h"
#include "common/win32/Handles.h"

SetupRunLog::SetupRunLog() {
  wchar_t folder[MAX_PATH + 1] = L"";
  wchar_t file[MAX_PATH] = L"";
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  // A temporary path longer than MAX_PATH or a failed file creation leaves path_ empty.
  if (length > 0 && length <= MAX_PATH && GetTempFileNameW(folder, L"tsl", 0, file) != 0) path_ = file;
}

// Its lines are in the MSI log by then.
SetupRunLog::~SetupRunLog() {
  if (!path_.empty()) DeleteFileW(path_.c_str());
}

std::string SetupRunLog::Text() const {
  // Write sharing lets the file open even while another handle to it is still open for writing.
  const win32::UniqueFile file(CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file ? ReadToEnd(file.get()) : std::string();
}
