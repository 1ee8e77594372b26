/*
 * Drives PortLibrary through its exports with a factory that hands out PortDouble objects, and
 * drives the free PortIo function on a lone double. The global Made links the two. A test fills
 * its presets, and MakeDouble copies them into each new double and points the double's release
 * counter and filter slot back at Made. The test then inspects both Made and the newest double
 * through made.port. MakeDouble reads Made at every call, so changing a preset between library
 * calls affects only ports made afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PortDouble.h"
#include "PortLibrary.h"

namespace {

// What the next factory call makes; the test keeps a view of it.
struct Made {
  // Recorded on every factory call, even when noSuchKind makes it return nothing, so an empty
  // value proves the factory was never reached.
  std::optional<PortChoice> choice;
  // Never cleared, so it must only be read while the library still holds that double.
  PortDouble* port = nullptr;
  std::int32_t opens = 1;
  std::optional<std::wstring> list;
  bool noSuchKind = false;
  // Counts destructions of doubles made since the last reset, because each double's destructor
  // increments it.
  int released = 0;
  std::wstring listedFilter;
};
Made made;

std::unique_ptr<CPort> MakeDouble(PortChoice choice) {
  made.choice = choice;
  // Simulates a kind the factory cannot build; the choice is still recorded above.
  if (made.noSuchKind) return nullptr;
  auto port = std::make_unique<PortDouble>();
  port->opens = made.opens;
  port->list = made.list;
  port->releasedCount = &made.released;
  port->listedFilter = &made.listedFilter;
  // Only the Serial choice changes Kind, which lets ConfigFindsSerialPortsOnly tell a serial
  // double from the file-kind default.
  if (choice == PortChoice::Serial) port->Kind = PortKindSerial;
  made.port = port.get();
  return port;
}

class PortLibraryTest : public ::testing::Test {
 protected:
  // made is a namespace-level global shared by all tests, so it is reset before each one.
  void SetUp() override { made = Made(); }
  // Built per test with MakeDouble as its factory, so its registry starts empty.
  PortLibrary library{MakeDouble};
};

}  // namespace

TEST_F(PortLibraryTest, OpenRegistersOnlyPortsThatOpened) {
  PT_HANDLE first = library.OpenPort(L"FILE:a.prn");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(made.port->openedName, L"FILE:a.prn");
  // No timeout was set, so the port carries the 1000 ms default.
  EXPECT_EQ(made.port->Timeout, 1000);
  EXPECT_EQ(made.port->Status, 0);

  // Presets apply to the next factory call, so this open gets a double whose OpenPort returns 0.
  made.opens = 0;
  EXPECT_EQ(library.OpenPort(L"COM1:9600,N,8,1,N"), nullptr);
  EXPECT_EQ(made.released, 1) << "a failed open releases its object";

  made = Made();
  EXPECT_EQ(library.OpenPort(L"no port here"), nullptr);
  // made was just reset, so an unset choice means the name matched no kind and the factory was
  // never called.
  EXPECT_FALSE(made.choice.has_value()) << "no object for a name without a kind";
  EXPECT_EQ(library.OpenPort(nullptr), nullptr);

  made.noSuchKind = true;
  EXPECT_EQ(library.OpenPort(L"USBvid_0483&pid_5720:1"), nullptr);
  // Of every open so far, only the first registered a port.
  EXPECT_EQ(library.Registry().Size(), 1u);

  made.noSuchKind = false;
  PT_HANDLE second = library.OpenPort(L"LPT1");
  EXPECT_NE(second, first);
  EXPECT_EQ(library.Registry().Size(), 2u);
}

TEST_F(PortLibraryTest, EveryExportRefusesAnUnknownHandle) {
  PT_HANDLE open = library.OpenPort(L"FILE:a.prn");
  int stranger = 0;
  // A null handle and the address of a local int were never issued by OpenPort, and each export
  // must refuse them without reaching a port.
  for (PT_HANDLE handle : {static_cast<PT_HANDLE>(nullptr), static_cast<PT_HANDLE>(&stranger)}) {
    EXPECT_FALSE(library.ClosePort(handle));
    EXPECT_FALSE(library.SetTimeout(handle, 500));
    EXPECT_FALSE(library.SetWindow(handle, nullptr));
    EXPECT_EQ(library.PortStatus(handle), 0);
    EXPECT_EQ(library.FindSerial(handle), nullptr);
    const std::uint8_t data[] = {1, 2, 3};
    std::uint8_t read[8];
    std::int32_t writeLength = 3, readLength = 8;
    // Both counts come back zeroed rather than left at 3 and 8.
    EXPECT_EQ(library.IO(handle, data, &writeLength, read, &readLength), 0u);
    EXPECT_EQ(writeLength, 0);
    EXPECT_EQ(readLength, 0);
    EXPECT_EQ(library.IO(handle, nullptr, nullptr, nullptr, nullptr), 0u);
  }
  EXPECT_TRUE(library.ClosePort(open));
  EXPECT_FALSE(library.ClosePort(open)) << "closing twice";
  EXPECT_EQ(made.released, 1);
  // The closed handle is no longer registered, so even a setter is refused.
  EXPECT_FALSE(library.SetTimeout(open, 500));
}

TEST_F(PortLibraryTest, CloseKeepsTheOrderOfTheOthers) {
  PT_HANDLE a = library.OpenPort(L"FILE:a");
  PT_HANDLE b = library.OpenPort(L"FILE:b");
  PT_HANDLE c = library.OpenPort(L"FILE:c");
  EXPECT_TRUE(library.ClosePort(b));
  EXPECT_TRUE(library.SetTimeout(a, 10));
  EXPECT_TRUE(library.SetTimeout(c, 10));
  EXPECT_FALSE(library.SetTimeout(b, 10));
  EXPECT_EQ(library.Registry().Size(), 2u);
}

TEST_F(PortLibraryTest, AClosedHandleNeverReachesAPortOpenedLater) {
  PT_HANDLE stale = library.OpenPort(L"FILE:a");
  EXPECT_TRUE(library.ClosePort(stale));
  // The allocator may well give the new port the memory of the closed one.
  PT_HANDLE later = library.OpenPort(L"FILE:b");
  // Bound now, before the loop below makes more doubles and repoints made.port.
  PortDouble& port = *made.port;
  EXPECT_NE(later, stale);
  const std::uint8_t data[] = {'x'};
  std::int32_t writeLength = 1, readLength = 0;
  // Had the stale handle reached the new port, this write would show up in port.written.
  EXPECT_EQ(library.IO(stale, data, &writeLength, nullptr, &readLength), 0u);
  EXPECT_TRUE(port.written.empty());
  EXPECT_FALSE(library.ClosePort(stale));
  EXPECT_TRUE(library.SetTimeout(later, 10)) << "still open";
  std::vector<PT_HANDLE> seen = {stale, later};
  // Across a hundred open-close rounds, each new handle must differ from every handle seen before,
  // closed or not.
  for (int i = 0; i < 100; ++i) {
    PT_HANDLE handle = library.OpenPort(L"FILE:c");
    EXPECT_EQ(std::find(seen.begin(), seen.end(), handle), seen.end()) << i;
    seen.push_back(handle);
    library.ClosePort(handle);
  }
}

TEST_F(PortLibraryTest, TimeoutWindowAndStatusReachThePort) {
  PT_HANDLE handle = library.OpenPort(L"FILE:a");
  PortDouble& port = *made.port;
  EXPECT_TRUE(library.SetTimeout(handle, 0));
  // A timeout of 0 is stored as the 1000 ms default, not as 0.
  EXPECT_EQ(port.Timeout, 1000);
  EXPECT_TRUE(library.SetTimeout(handle, 250));
  EXPECT_EQ(port.Timeout, 250);
  // A made-up value: the double only stores the window and counts changes, so nothing uses it as a
  // real window.
  auto* window = reinterpret_cast<HWND__*>(0x1234);
  EXPECT_TRUE(library.SetWindow(handle, window));
  EXPECT_EQ(port.Window, window);
  EXPECT_TRUE(library.SetWindow(handle, nullptr));
  EXPECT_EQ(port.Window, nullptr);
  EXPECT_EQ(port.windowChanges, 2) << "the port hears of each change";
  // This preset reaches Status only through RefreshStatus, so PortStatus must refresh the port
  // before answering.
  port.statusAfterRefresh = PT_STATUS_PAPER;
  EXPECT_EQ(library.PortStatus(handle), PT_STATUS_PAPER);
}

TEST_F(PortLibraryTest, ConfigFindsSerialPortsOnly) {
  PT_HANDLE file = library.OpenPort(L"FILE:a");
  PT_HANDLE serial = library.OpenPort(L"COM1:9600,N,8,1,N");
  EXPECT_EQ(library.FindSerial(file), nullptr);
  // made.port is the serial double, the second one made.
  EXPECT_EQ(library.FindSerial(serial), made.port);
}

// Flags add 0x1 for a read with data, 0x10 for a read that got nothing, 0x100 for a write that
// went out and 0x10000 for a failed write. For example, "write and read data" writes 3 bytes, then
// asks for 8 while 10 wait, so 8 are read and the flags are 0x100 + 0x1 = 0x101. A negative write
// result still counts as written and lets the read go on. A zero result or a non-positive length
// zeroes the write count, skips the read and leaves the read count alone.
TEST(PortIo, ResultFlagsAndCounts) {
  struct Case {
    const char* what;
    bool write;
    std::int32_t writeLength;
    std::optional<std::int32_t> writeResult;  // WriteToPort's answer; default: the length
    bool read;
    std::int32_t readLength;
    std::size_t answerBytes;
    std::uint32_t flags;
    std::int32_t writeAfter, readAfter;
    bool readTried;
  };
  const Case cases[] = {
      {"nothing asked", false, 5, {}, false, 8, 4, 0x0, 5, 8, false},
      {"read of zero", false, 5, {}, true, 0, 4, 0x0, 5, 0, false},
      {"negative read capacity", false, 5, {}, true, -3, 4, 0x0, 5, -3, false},
      {"read only, data", false, 5, {}, true, 8, 4, 0x1, 5, 4, true},
      {"read only, nothing", false, 5, {}, true, 8, 0, 0x10, 5, 0, true},
      {"write only", true, 3, {}, false, 8, 4, 0x100, 3, 8, false},
      {"write and read data", true, 3, {}, true, 8, 10, 0x101, 3, 8, true},
      {"write and read nothing", true, 3, {}, true, 8, 0, 0x110, 3, 0, true},
      {"write timed out, read", true, 3, -3, true, 8, 2, 0x101, -3, 2, true},
      {"write failed skips the read", true, 3, 0, true, 8, 4, 0x10000, 0, 8, false},
      {"zero-byte write fails", true, 0, 0, true, 8, 4, 0x10000, 0, 8, false},
      {"negative write count fails", true, -1, {}, true, 8, 4, 0x10000, 0, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PortDouble port;
    port.writeResult = c.writeResult;
    port.readAnswer.assign(c.answerBytes, 0xAB);
    const std::uint8_t data[] = {0x1D, 0x49, 0x41};
    std::uint8_t read[8] = {};
    std::int32_t writeLength = c.writeLength, readLength = c.readLength;
    const std::uint32_t flags =
        PortIo(port, c.write ? data : nullptr, &writeLength, c.read ? read : nullptr, &readLength);
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(writeLength, c.writeAfter);
    EXPECT_EQ(readLength, c.readAfter);
    EXPECT_EQ(port.readAsked >= 0, c.readTried);
    if (c.write && c.writeLength > 0) {
      EXPECT_EQ(port.written, std::vector<std::uint8_t>(data, data + c.writeLength));
    }
  }
}

TEST(PortIo, NullCountPointersAskForNothing) {
  PortDouble port;
  port.readAnswer = {1, 2};
  const std::uint8_t data[] = {7};
  std::uint8_t read[4];
  std::int32_t length = 1;
  // A null count pointer cancels that direction even when its buffer is given.
  EXPECT_EQ(PortIo(port, data, nullptr, read, nullptr), 0u);
  // Count pointers without buffers do nothing either.
  EXPECT_EQ(PortIo(port, nullptr, &length, nullptr, &length), 0u);
  EXPECT_TRUE(port.written.empty());
  EXPECT_EQ(port.readAsked, -1);
}

TEST_F(PortLibraryTest, GetPortsCapacityRules) {
  wchar_t buffer[16];
  const std::wstring list = L"COM1,COM2,";  // 10 characters
  struct Case {
    std::uint32_t kind;
    std::optional<std::wstring> list;
    std::uint32_t capacity;
    std::int32_t result;
    bool copied;
  };
  // Ten characters need eleven with the terminator, so 11 is the least capacity that copies, and
  // 10 or 0 is too long. An absent list, or a kind outside 0 to 3, gives PT_LIST_NONE, while an
  // empty list copies as an empty string.
  const Case cases[] = {
      {1, list, 16, PT_LIST_COPIED, true},  {1, list, 11, PT_LIST_COPIED, true},
      {1, list, 10, PT_LIST_TOO_LONG, false}, {1, list, 0, PT_LIST_TOO_LONG, false},
      {1, std::nullopt, 16, PT_LIST_NONE, false}, {1, L"", 16, PT_LIST_COPIED, true},
      {4, list, 16, PT_LIST_NONE, false},       {0xFFFFFFFFu, list, 16, PT_LIST_NONE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    made = Made();
    made.list = c.list;
    // The '#' fill lets a refused copy show as an untouched first character.
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(library.GetPorts(c.kind, ListCall::GetPorts, buffer, c.capacity), c.result);
    if (c.copied) {
      EXPECT_EQ(std::wstring(buffer), *c.list);
    } else {
      EXPECT_EQ(buffer[0], L'#');
    }
  }
  // GetPorts makes a double only to list ports and never adds it to the registry.
  EXPECT_EQ(library.Registry().Size(), 0u) << "the lister is never registered";
}

TEST_F(PortLibraryTest, GetPortsAsksTheKindWithItsFilter) {
  made.list = L"1,";
  wchar_t buffer[8];
  EXPECT_EQ(library.GetPorts(0, ListCall::GetPorts2, buffer, 8), PT_LIST_COPIED);
  // Kind 0 is USB, and GetPorts2 gives it its own filter.
  EXPECT_EQ(made.choice, PortChoice::USB);
  EXPECT_EQ(made.listedFilter, L"vid_0fe6&pid_811e");
  EXPECT_EQ(made.released, 1) << "the lister is released";
  made.noSuchKind = true;
  EXPECT_EQ(library.GetPorts(0, ListCall::GetPorts, buffer, 8), PT_LIST_NONE);
  // No double is made, so the missing buffer never comes into play.
  EXPECT_EQ(library.GetPorts(1, ListCall::GetPorts, nullptr, 8), PT_LIST_NONE);
  made = Made();
  made.list = L"COM1,";
  EXPECT_EQ(library.GetPorts(1, ListCall::GetPorts, nullptr, 8), PT_LIST_TOO_LONG) << "no buffer to copy into";
}
