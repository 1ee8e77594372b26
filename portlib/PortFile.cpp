/*
 * Implements the "FILE:" port kind: the text after the five-character prefix is a path that is
 * created empty, or truncated, at open, then written and read synchronously through the shared
 * sync helpers. Its status depends only on whether the port is open, and it never lists ports.
 */
#include "PortFile.h"

#include "PortKinds.h"
#include "SyncDevice.h"

namespace {
constexpr std::size_t kPathStart = 5;  // after "FILE:"
}  // namespace

void CPortFile::RefreshStatus() { Status = Open ? PT_STATUS_READY : PT_STATUS_UNKNOWN; }

std::int32_t CPortFile::OpenPort(const std::wstring& name) {
  // A name of five characters or fewer yields an empty path, which is still handed to CreateFileW.
  // CREATE_ALWAYS replaces an existing file's contents at each open.
  const std::wstring path = name.size() > kPathStart ? name.substr(kPathStart) : L"";
  return SyncAdopt(*this, CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::int32_t CPortFile::ClosePort() { return SyncClose(*this); }

std::int32_t CPortFile::WriteToPort(const std::uint8_t* data, std::int32_t length) { return SyncWrite(*this, data, length); }

std::uint32_t CPortFile::ReadFromPort(std::uint8_t* buffer, std::int32_t length) {
  return SyncRead(*this, buffer, length);
}

// Files cannot be enumerated, so PT_GetPorts reports nothing for this kind.
std::optional<std::wstring> CPortFile::ListPorts(const std::wstring& /*filter*/) { return std::nullopt; }

std::unique_ptr<CPort> MakePortFile() { return std::make_unique<CPortFile>(); }
