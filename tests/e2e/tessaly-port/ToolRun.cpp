#include "ToolRun.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "TestEnvironment.h"

namespace {

// Reads a pipe to its end on a thread of its own, so neither pipe can fill
// up while the other is read.
class PipeReader {
 public:
  explicit PipeReader(HANDLE pipe) : pipe_(pipe), thread_([this] { Drain(); }) {}
  ~PipeReader() { CloseHandle(pipe_); }
  std::string Take() {
    thread_.join();
    return text_;
  }

 private:
  void Drain() {
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(pipe_, buffer, sizeof buffer, &got, nullptr) && got) text_.append(buffer, got);
  }
  HANDLE pipe_;
  std::string text_;
  std::thread thread_;
};

}  // namespace

JsonValue ToolRun::Json() const {
  const auto json = ParseJson(out);
  EXPECT_TRUE(json) << "not one JSON document: " << out;
  return json.value_or(JsonValue{});
}

ToolRun RunTool(const std::wstring& arguments, const std::wstring& folder) {
  const std::wstring where = folder.empty() ? testenv::DistDir() : folder;
  std::wstring commandLine = L"\"" + where + L"\\tessaly-port.exe\" " + arguments;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  ToolRun run;
  if (!CreatePipe(&outRead, &outWrite, &inherit, 0) || !CreatePipe(&errRead, &errWrite, &inherit, 0)) return run;
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process = {};
  const DWORD start = GetTickCount();
  const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process);
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  PipeReader out(outRead), err(errRead);
  if (started) {
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 99);
    GetExitCodeProcess(process.hProcess, &code);
    run.exit = static_cast<long>(code);
    run.milliseconds = GetTickCount() - start;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  run.out = out.Take();
  run.err = err.Take();
  return run;
}
