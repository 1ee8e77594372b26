// The exports on ports that need nothing outside the prefix: file ports, the
// refusals, the serial port list from the registry, and what open and close
// leave behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "TestEnvironment.h"
#include "WineTestSupport.h"
#include "quirnel.h"

namespace {

std::wstring ScratchFile(const wchar_t* name) { return testenv::MakeScratchDir(L"port") + L"\\" + name; }

// The length goes in as the byte count and comes back as the count written. The read pointers are
// null, so only a write happens, and the flags are returned.
std::uint32_t Write(PT_HANDLE port, const std::string& bytes, std::int32_t* written = nullptr) {
  std::int32_t length = static_cast<std::int32_t>(bytes.size());
  const std::uint32_t flags = PT_IO(port, reinterpret_cast<const uint8_t*>(bytes.data()), &length, nullptr, nullptr);
  if (written) *written = length;
  return flags;
}

}  // namespace

TEST(FilePort, CreatesTheFileEmptyAndWritesThrough) {
  const std::wstring path = ScratchFile(L"out.prn");
  ASSERT_TRUE(testenv::WriteFileBytes(path, "old contents of the file"));
  PT_HANDLE port = PT_OpenPort((L"FILE:" + path).c_str());
  ASSERT_NE(port, nullptr);
  // The existing contents are gone as soon as the port opens, before anything is written.
  EXPECT_EQ(testenv::ReadFileBytes(path), "") << "opened with CREATE_ALWAYS";
  EXPECT_EQ(PT_PortStatus(port), PT_STATUS_READY);

  std::int32_t written = 0;
  // ESC, '@', the 7 letters and a newline make the 10 bytes.
  EXPECT_EQ(Write(port, "\x1b@receipt\n", &written), unsigned(PT_IO_WRITTEN));
  EXPECT_EQ(written, 10);

  // Writing then reading in one call: the position is at the end, so nothing comes.
  const std::string more = "second line\n";
  std::int32_t writeLength = static_cast<std::int32_t>(more.size()), readLength = 16;
  std::uint8_t read[16];
  EXPECT_EQ(PT_IO(port, reinterpret_cast<const uint8_t*>(more.data()), &writeLength, read, &readLength),
            unsigned(PT_IO_WRITTEN | PT_IO_READ_NONE));
  EXPECT_EQ(writeLength, 12);
  EXPECT_EQ(readLength, 0);

  EXPECT_EQ(PT_ConfigPorts(port, 9600, L'N', 8, 1), 0) << "not a serial port";
  EXPECT_TRUE(PT_ClosePort(port));
  // After the close the file holds both writes in order and nothing from the read.
  EXPECT_EQ(testenv::ReadFileBytes(path), "\x1b@receipt\nsecond line\n");
}

TEST(FilePort, PathHoldingOtherKindsMarkersIsStillAFile) {
  // The folder name holds "COMMON", "LPT1" and "USB". The name still starts with "FILE:", so the
  // port opens as a file.
  const std::wstring folder = testenv::MakeScratchDir(L"port") + L"\\COMMON LPT1 USB";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring path = folder + L"\\out.prn";
  PT_HANDLE port = PT_OpenPort((L"FILE:" + path).c_str());
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(Write(port, "receipt"), unsigned(PT_IO_WRITTEN));
  EXPECT_TRUE(PT_ClosePort(port));
  EXPECT_EQ(testenv::ReadFileBytes(path), "receipt");
}

TEST(FilePort, MissingFolderFailsTheOpen) {
  EXPECT_EQ(PT_OpenPort(L"FILE:C:\\no such folder\\out.prn"), nullptr);
  // An empty path after "FILE:" is refused as well.
  EXPECT_EQ(PT_OpenPort(L"FILE:"), nullptr);
}

TEST(Refusals, NamesWithoutAKindOrThatDoNotOpen) {
  const wchar_t* names[] = {
      L"printer",                     // no kind at all
      L"com1:9600,N,8,1,N",           // kinds are case-sensitive
      L"COM1:9600",                   // serial, shorter than 15 characters
      L"COM99:9600,N,8,1,N",          // no such line
      L"FILE:C:\\COMMANDS\\out.prn",  // a file port in a folder that does not exist
      L"LPT9",                        // no such device
      L"USBvid_0483&pid_5720:1",      // no USB printer
      L"127.0.0.1",                   // TCP without a port field
  };
  for (const wchar_t* name : names) EXPECT_EQ(PT_OpenPort(name), nullptr) << std::wstring(name).size();
}

TEST(Refusals, EveryExportOnAnUnknownOrClosedHandle) {
  PT_HANDLE closed = PT_OpenPort((L"FILE:" + ScratchFile(L"closed.prn")).c_str());
  ASSERT_NE(closed, nullptr);
  EXPECT_TRUE(PT_ClosePort(closed));
  int stranger = 0;
  // A null handle, a pointer that no open returned, and a closed handle must all be refused alike.
  for (PT_HANDLE handle : {PT_HANDLE(nullptr), PT_HANDLE(&stranger), closed}) {
    EXPECT_FALSE(PT_ClosePort(handle));
    EXPECT_FALSE(PT_SetTimeout(handle, 500));
    EXPECT_FALSE(PT_SetHWND(handle, nullptr));
    EXPECT_EQ(PT_PortStatus(handle), 0);
    EXPECT_EQ(PT_ConfigPorts(handle, 9600, L'N', 8, 1), 0);
    const uint8_t data[] = {0x1D, 0x49, 0x41};
    uint8_t read[8];
    std::int32_t writeLength = 3, readLength = 8;
    EXPECT_EQ(PT_IO(handle, data, &writeLength, read, &readLength), 0u);
    EXPECT_EQ(writeLength, 0);
    // A refused PT_IO zeroes both lengths rather than leaving the values passed in.
    EXPECT_EQ(readLength, 0);
  }
}

TEST(Refusals, AClosedHandleNeverReachesAPortOpenedAfterIt) {
  const std::wstring path = ScratchFile(L"later.prn");
  PT_HANDLE stale = PT_OpenPort((L"FILE:" + ScratchFile(L"first.prn")).c_str());
  ASSERT_NE(stale, nullptr);
  EXPECT_TRUE(PT_ClosePort(stale));
  PT_HANDLE later = PT_OpenPort((L"FILE:" + path).c_str());
  ASSERT_NE(later, nullptr);
  // The new open must not hand back the closed pointer. The stale handle stays refused, so "stray"
  // never lands in the later file.
  EXPECT_NE(later, stale);
  std::int32_t written = 0;
  EXPECT_EQ(Write(stale, "stray", &written), 0u);
  EXPECT_FALSE(PT_ClosePort(stale));
  EXPECT_EQ(Write(later, "mine"), unsigned(PT_IO_WRITTEN));
  EXPECT_TRUE(PT_ClosePort(later));
  EXPECT_EQ(testenv::ReadFileBytes(path), "mine");
}

TEST(Refusals, ZeroByteWriteFailsAndSkipsTheRead) {
  PT_HANDLE port = PT_OpenPort((L"FILE:" + ScratchFile(L"zero.prn")).c_str());
  ASSERT_NE(port, nullptr);
  const uint8_t data[] = {1};
  uint8_t read[4];
  std::int32_t writeLength = 0, readLength = 4;
  // A zero write length with data present counts as a failed write. The read is then skipped, so
  // readLength keeps its 4.
  EXPECT_EQ(PT_IO(port, data, &writeLength, read, &readLength), unsigned(PT_IO_WRITE_FAILED));
  EXPECT_EQ(writeLength, 0);
  EXPECT_EQ(readLength, 4) << "the read was not tried";
  // With every pointer null there is nothing to do, and the result says so.
  EXPECT_EQ(PT_IO(port, nullptr, nullptr, nullptr, nullptr), unsigned(PT_IO_NOTHING));
  EXPECT_TRUE(PT_ClosePort(port));
}

class SerialList : public ::testing::Test {
 protected:
  static constexpr const wchar_t* kKey = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";
  // Deleting the key before and after each test means each one starts with no key and leaves none.
  void SetUp() override { RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey); }
  void TearDown() override { RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey); }
  // The caller owns the returned key and closes it with RegCloseKey.
  HKEY MakeKey() {
    HKEY key = nullptr;
    // HARDWARE is volatile, and so must its subkeys be.
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    return key;
  }
  void AddPort(HKEY key, const std::wstring& device, const std::wstring& port) {
    // The size counts the terminating null: (size + 1) * sizeof(wchar_t) bytes.
    ASSERT_EQ(RegSetValueExW(key, device.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(port.c_str()),
                             static_cast<DWORD>((port.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
};

TEST_F(SerialList, ListsTheRegisteredNamesWithCapacityRules) {
  wchar_t buffer[300];
  EXPECT_EQ(PT_GetPorts(PT_LIST_SERIAL, buffer, 300), PT_LIST_NONE) << "no key";
  HKEY key = MakeKey();
  EXPECT_EQ(PT_GetPorts(PT_LIST_SERIAL, buffer, 300), PT_LIST_NONE) << "no values";

  AddPort(key, L"\\Device\\Serial0", L"COM1");
  AddPort(key, L"\\Device\\Serial1", L"COM10");
  const DWORD number = 7;
  RegSetValueExW(key, L"NotAName", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
  AddPort(key, L"\\Device\\Serial2", L"COM2");
  // The names come in the order they were added, and the REG_DWORD value is skipped.
  const std::wstring expected = L"COM1,COM10,COM2,";  // 16 characters

  struct Case {
    std::uint32_t capacity;
    std::int32_t result;
  };
  // 17 holds the 16 characters and the terminator. 16 leaves no room for the terminator, and 0
  // holds nothing.
  for (const Case& c : {Case{300, PT_LIST_COPIED}, Case{17, PT_LIST_COPIED}, Case{16, PT_LIST_TOO_LONG},
                        Case{0, PT_LIST_TOO_LONG}}) {
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(PT_GetPorts(PT_LIST_SERIAL, buffer, c.capacity), c.result) << c.capacity;
    if (c.result == PT_LIST_COPIED) {
      EXPECT_EQ(std::wstring(buffer), expected);
    } else {
      // A list that does not fit leaves the buffer as it was.
      EXPECT_EQ(buffer[0], L'#') << "untouched";
    }
  }
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  EXPECT_EQ(PT_GetPorts2(PT_LIST_SERIAL, buffer, 300), PT_LIST_COPIED);
  EXPECT_EQ(std::wstring(buffer), expected);
  // In this test every kind in this loop lists nothing from both exports.
  for (std::uint32_t kind : {2u, 3u, 4u, 100u}) {
    EXPECT_EQ(PT_GetPorts(kind, buffer, 300), PT_LIST_NONE) << kind;
    EXPECT_EQ(PT_GetPorts2(kind, buffer, 300), PT_LIST_NONE) << kind;
  }
  RegCloseKey(key);
}

TEST_F(SerialList, StopsAtTheLastWholeNameThatFitsIn260Characters) {
  HKEY key = MakeKey();
  // Thirty names of 9 characters. Each takes 10 with its comma.
  for (int i = 10; i < 40; ++i) AddPort(key, L"\\Device\\Serial" + std::to_wstring(i), L"COMLONG" + std::to_wstring(i));
  RegCloseKey(key);
  wchar_t buffer[400];
  // The buffer holds 400, yet the list stops earlier, so the limit is the list's own and not the
  // capacity.
  ASSERT_EQ(PT_GetPorts(PT_LIST_SERIAL, buffer, 400), PT_LIST_COPIED);
  const std::wstring text = buffer;
  // Entries of 10 characters: 25 make 250; the 26th would leave no room for the terminator.
  EXPECT_EQ(text.size(), 250u);
  EXPECT_EQ(text.substr(0, 20), L"COMLONG10,COMLONG11,");
  // The last 10 characters are the 25th entry, COMLONG34.
  EXPECT_EQ(text.substr(240), L"COMLONG34,");
}

TEST(Lifetime, AThousandFileOpensLeaveNoHandleBehind) {
  const std::wstring name = L"FILE:" + ScratchFile(L"cycles.prn");
  auto cycle = [&] {
    PT_HANDLE port = PT_OpenPort(name.c_str());
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(Write(port, "cycle"), unsigned(PT_IO_WRITTEN));
    EXPECT_TRUE(PT_ClosePort(port));
  };
  // The first cycle runs before the baseline is taken, so whatever the first open sets up once is
  // not counted as a leak.
  cycle();
  const HMODULE library = GetModuleHandleW(L"Quirnel.dll");
  const int handles = porttest::HandleCount();
  PT_HANDLE held = PT_OpenPort(name.c_str());
  // The held port shows that HandleCount sees an open file port. Without it, an unchanged count
  // would prove nothing.
  EXPECT_EQ(porttest::HandleCount(), handles + 1) << "the count sees an open port";
  PT_ClosePort(held);
  for (int i = 0; i < 1000; ++i) cycle();
  EXPECT_EQ(porttest::HandleCount(), handles);
  // A file port starts no thread in the library.
  EXPECT_EQ(porttest::ThreadsStartedIn(library), 0);
}
