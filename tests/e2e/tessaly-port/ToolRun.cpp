/*
 * Runs tessaly-port.exe with its standard output and error on two pipes and gathers the exit code,
 * the elapsed time and both texts into a ToolRun. A PipeReader thread drains each pipe from the
 * moment the process starts, and both threads are joined before the result is returned. If the
 * process does not start, exit stays -1.
 */
#include "ToolRun.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <thread>
#include <utility>

#include "TestEnvironment.h"
#include "common/win32/Handles.h"

namespace {

// Reads a pipe to its end on a thread of its own, so neither pipe can fill
// up while the other is read.
class PipeReader {
 public:
  // pipe_ and text_ are declared before thread_, so both exist before the thread starts Drain.
  explicit PipeReader(win32::UniqueHandle pipe) : pipe_(std::move(pipe)), thread_([this] { Drain(); }) {}
  // This must be called before destruction, because a joinable std::thread ends the program when
  // it is destroyed.
  std::string Take() {
    thread_.join();
    return text_;
  }

 private:
  // The loop stops on a failed read, as when the child's write end closes, or when a read returns
  // zero bytes.
  void Drain() {
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(pipe_.get(), buffer, sizeof buffer, &got, nullptr) && got) text_.append(buffer, got);
  }
  win32::UniqueHandle pipe_;
  std::string text_;
  std::thread thread_;
};

}  // namespace

JsonValue ToolRun::Json() const {
  const auto json = ParseJson(out);
  // When parsing fails, this records a test failure and returns an empty JsonValue.
  EXPECT_TRUE(json) << "not one JSON document: " << out;
  return json.value_or(JsonValue{});
}

ToolRun RunTool(const std::wstring& arguments, const std::wstring& folder) {
  const std::wstring where = folder.empty() ? testenv::DistDir() : folder;
  std::wstring commandLine = L"\"" + where + L"\\tessaly-port.exe\" " + arguments;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  win32::UniqueHandle outRead, outWrite, errRead, errWrite;
  ToolRun run;
  // If pipe creation fails, the run comes back with exit -1 and empty texts.
  if (!CreatePipe(outRead.put(), outWrite.put(), &inherit, 0) || !CreatePipe(errRead.put(), errWrite.put(), &inherit, 0))
    return run;
  // The read ends are made non-inheritable, so the child receives only the write ends.
  SetHandleInformation(outRead.get(), HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead.get(), HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outWrite.get();
  startup.hStdError = errWrite.get();
  PROCESS_INFORMATION process = {};
  const DWORD start = GetTickCount();
  const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process);
  // The child holds the write ends now; ours would keep the pipes from ending.
  outWrite.reset();
  errWrite.reset();
  PipeReader out(std::move(outRead)), err(std::move(errRead));
  if (started) {
    const win32::UniqueHandle thread(process.hThread), program(process.hProcess);
    DWORD code = static_cast<DWORD>(-1);
    // After two minutes the tool is terminated with code 99, which then becomes the run's exit
    // code.
    if (WaitForSingleObject(program.get(), 120000) != WAIT_OBJECT_0) TerminateProcess(program.get(), 99);
    GetExitCodeProcess(program.get(), &code);
    run.exit = static_cast<long>(code);
    // This includes the process start-up time. The unsigned subtraction stays correct across one
    // tick-count wrap.
    run.milliseconds = GetTickCount() - start;
  }
  run.out = out.Take();
  run.err = err.Take();
  return run;
}
