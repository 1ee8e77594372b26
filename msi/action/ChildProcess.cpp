/*
 * Starts a program in a given folder with no window and waits for it without limit. When asked, it
 * redirects standard output and error into one anonymous pipe. The pipe is created inheritable,
 * and then the read end is made non-inheritable, so only the write end reaches the child. If the
 * start fails, Started stays false and StartError holds the system error.
 */
#include "ChildProcess.h"

#include "common/win32/Handles.h"

namespace {

struct OutputPipe {
  win32::UniqueHandle Read, Write;
};

bool OpenOutputPipe(OutputPipe& pipe) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  if (!CreatePipe(pipe.Read.put(), pipe.Write.put(), &inherit, 0)) return false;
  // Only the child's end is inherited.
  return SetHandleInformation(pipe.Read.get(), HANDLE_FLAG_INHERIT, 0) != FALSE;
}

}  // namespace

ProgramRun RunProgram(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder,
                      bool captureOutput) {
  ProgramRun run;
  OutputPipe pipe;
  if (captureOutput && !OpenOutputPipe(pipe)) {
    run.StartError = GetLastError();
    return run;
  }
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  if (captureOutput) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = pipe.Write.get();
    startup.hStdError = pipe.Write.get();
  }
  // The program is quoted as the first token because the child gets this whole line and takes its
  // first token as its own name.
  std::wstring commandLine = L"\"" + program + L"\" " + arguments;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, captureOutput ? TRUE : FALSE,
                      CREATE_NO_WINDOW, nullptr, folder.c_str(), &startup, &process)) {
    run.StartError = GetLastError();
    return run;
  }
  const win32::UniqueHandle thread(process.hThread), child(process.hProcess);
  run.Started = true;
  if (captureOutput) {
    // Our copy of the write end must go, or the read never sees the end.
    pipe.Write.reset();
    // Reading before waiting keeps a child that fills the pipe from blocking while the parent
    // waits for it to exit.
    run.Output = ReadToEnd(pipe.Read.get());
  }
  DWORD code = 0;
  WaitForSingleObject(child.get(), INFINITE);
  // If the exit code cannot be read, ExitCode keeps its -1.
  if (GetExitCodeProcess(child.get(), &code)) run.ExitCode = static_cast<long>(code);
  return run;
}

std::string ReadToEnd(HANDLE source) {
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(source, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  return bytes;
}

std::wstring WideFromUtf8(const std::string& text) {
  if (text.empty()) return {};
  // Called with no buffer, it returns the length needed in UTF-16 units; failing input gives an
  // empty string.
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}
