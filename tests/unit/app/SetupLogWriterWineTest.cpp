// The installation log's file: appending, rotation, and a file that cannot be
// written.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "TestEnvironment.h"
#include "app/SetupLog.h"
#include "app/SetupLogWriter.h"

namespace {

// Returns the text after the first "] ", which ends the writer's stamp. A line without one comes
// back whole, so a missing stamp shows up as a failed comparison rather than a crash.
std::string Body(const std::string& line) {
  const std::size_t stamp = line.find("] ");
  return stamp == std::string::npos ? line : line.substr(stamp + 2);
}

}  // namespace

TEST(SetupLogWriter, AppendsUtf8LinesStampedWithThisProcess) {
  const std::wstring path = testenv::MakeScratchDir(L"logappend") + L"\\setup.log";
  // Each line is written by a new writer on the same path, so finding both lines proves the file
  // is opened for appending and not truncated.
  SetupLogWriter(path).Write(L"first");
  SetupLogWriter(path).Write(L"Port: \u6253\u5370\u673a-\u00fc");
  const std::string text = testenv::ReadFileBytes(path);
  const std::size_t end = text.find("\r\n");
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(Body(text.substr(0, end)), "first");
  // The second line keeps its "\r\n", so every line must end in CRLF, and the wide text of the
  // second Write must arrive as its UTF-8 bytes.
  EXPECT_EQ(Body(text.substr(end + 2)), "Port: \xE6\x89\x93\xE5\x8D\xB0\xE6\x9C\xBA-\xC3\xBC\r\n");
  // "YYYY-MM-DD hh:mm:ss.mmm [pid] "
  EXPECT_EQ(text.substr(23, 2 + std::to_string(GetCurrentProcessId()).size()),
            " [" + std::to_string(GetCurrentProcessId()));
  // Offsets into the stamp "YYYY-MM-DD hh:mm:ss.mmm": 4 is the first dash of the date, 19 the dot
  // before the milliseconds, and 23 the end of the stamp, where " [pid" begins.
  EXPECT_EQ(text[4], '-');
  EXPECT_EQ(text[19], '.');
}

TEST(SetupLogWriter, ALogOverOneMebibyteIsRotatedOnce) {
  const std::wstring path = testenv::MakeScratchDir(L"logrotate") + L"\\setup.log";
  ASSERT_TRUE(testenv::WriteFileBytes(RotatedLogPath(path), "older rotation"));
  // The file starts exactly kLogRotateBytes long, and a stale rotated file already exists, so the
  // test also shows that rotation replaces it.
  ASSERT_TRUE(testenv::WriteFileBytes(path, std::string(kLogRotateBytes, 'x')));
  SetupLogWriter writer(path);
  // At the limit the file grows; past it, it moves.
  writer.Write(L"at the limit");
  const std::string grown = testenv::ReadFileBytes(path);
  EXPECT_GT(grown.size(), kLogRotateBytes);
  writer.Write(L"after the limit");
  // The rotated file equals the grown file byte for byte, so rotation moves the whole file,
  // including the line that took it over the limit.
  EXPECT_EQ(testenv::ReadFileBytes(RotatedLogPath(path)), grown);
  EXPECT_EQ(Body(testenv::ReadFileBytes(path)), "after the limit\r\n");
}

TEST(SetupLogWriter, AnUnwritableLogChangesNothingForTheCaller) {
  const std::wstring folder = testenv::MakeScratchDir(L"lognone");
  // A folder, a path under a folder that does not exist, and an empty path all make the open fail.
  for (const std::wstring& path : {folder, folder + L"\\missing\\setup.log", std::wstring(L"")}) {
    // A sentinel error code: Write must leave the thread's last error as the caller set it, even
    // when writing fails.
    SetLastError(ERROR_UNKNOWN_PORT);
    SetupLogWriter(path).Write(L"lost");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_UNKNOWN_PORT));
  }
  // The writer does not create the missing folder.
  EXPECT_EQ(GetFileAttributesW((folder + L"\\missing").c_str()), INVALID_FILE_ATTRIBUTES);
}
