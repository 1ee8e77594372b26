// The package's custom actions. Both are deferred and run as the installer
// service, from the installed folder, with their values in CustomActionData.
#include <windows.h>
#include <msi.h>

#include <optional>
#include <string>
#include <vector>

#include "ActionData.h"
#include "ActionOutcome.h"
#include "ChildProcess.h"
#include "MsiSession.h"
#include "SetupCommand.h"
#include "SetupRunLog.h"
#include "common/win32/SystemErrorText.h"

namespace {

// Points a variable that the children inherit at a value for as long as it
// lives; the custom action server may run other actions afterwards.
class ScopedVariable {
 public:
  // Keeps the current value, if any, so the destructor can restore it, or delete the variable when
  // it was unset.
  ScopedVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
    // With no buffer, this returns the size needed including the terminator, or 0 when the
    // variable is unset.
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size > 0) {
      std::wstring old(size, L'\0');
      // The second call returns the length without the terminator, so the resize drops it.
      old.resize(GetEnvironmentVariableW(name, old.data(), size));
      previous_ = std::move(old);
    }
    SetEnvironmentVariableW(name, value.c_str());
  }
  // Passing null deletes the variable that did not exist before.
  ~ScopedVariable() { SetEnvironmentVariableW(name_, previous_ ? previous_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const wchar_t* name_;
  std::optional<std::wstring> previous_;
};

std::wstring SystemMessage(DWORD error) {
  return L"error " + std::to_wstring(error) + L": " + win32::SystemErrorText(error);
}

std::wstring InFolder(std::wstring folder, const wchar_t* file) {
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  return folder + file;
}

// A success only goes to the log; a failure is raised as the installation's error and returns
// ERROR_INSTALL_FAILURE, which fails the installation.
UINT Report(const MsiSession& session, const ActionOutcome& outcome) {
  if (outcome.Succeeded) {
    session.Log(outcome.Message);
    return ERROR_SUCCESS;
  }
  session.Error(outcome.Message);
  return ERROR_INSTALL_FAILURE;
}

std::optional<std::vector<std::wstring>> ActionValues(const MsiSession& session, std::size_t count) {
  auto values = SplitActionData(session.Property(L"CustomActionData"));
  // A list with the wrong count is treated as unreadable, so callers can index the values without
  // checks.
  if (values && values->size() != count) values.reset();
  return values;
}

}  // namespace

// CustomActionData: the installed folder, PRINTER_TYPE, PRINTER_MODEL,
// QUEUE_NAME, PORT.
extern "C" UINT __stdcall RunSetup(MSIHANDLE install) {
  const MsiSession session(install);
  const auto values = ActionValues(session, 5);
  if (!values) return Report(session, {false, L"No printer was installed: a printer property holds a double quote"});
  const std::wstring& folder = (*values)[0];
  const PrinterProperties printer{(*values)[1], (*values)[2], (*values)[3], (*values)[4]};
  const SetupCommand command = MakeSetupCommand(printer);
  // Properties that Setup.exe would misread stop the action before anything runs.
  if (!command.Problem.empty()) return Report(session, {false, L"No printer was installed: " + command.Problem});

  session.Log(L"Setup.exe " + command.Arguments);
  // The log file is created before the run and is deleted when this object goes out of scope,
  // after its text has been logged.
  const SetupRunLog log;
  ProgramRun run;
  {
    // Setup.exe inherits this environment, and the log path comes with it.
    const ScopedVariable logFile(L"TESSALY_SETUP_LOG", log.Path());
    run = RunProgram(InFolder(folder, L"Setup.exe"), command.Arguments, folder, false);
  }
  // The log is read and logged even when the run failed or never started, so whatever Setup.exe
  // wrote reaches the MSI log.
  const std::string logText = log.Text();
  if (!logText.empty()) session.Log(L"Setup.exe log:\r\n" + WideFromUtf8(logText));
  if (!run.Started)
    return Report(session, {false, L"Printer \"" + printer.Queue + L"\" was not installed: Setup.exe did not start: " +
                                       SystemMessage(run.StartError)});
  // FailedStep searches the UTF-8 bytes, so the conversion to UTF-16 comes after the search.
  return Report(session, JudgeSetupExit(run.ExitCode, printer, WideFromUtf8(FailedStep(logText))));
}

// CustomActionData: the installed folder, the queue this package installed.
extern "C" UINT __stdcall RemovePrinter(MSIHANDLE install) {
  const MsiSession session(install);
  const auto values = ActionValues(session, 2);
  if (!values) return Report(session, {false, L"The printer was not removed: its queue name could not be read"});
  const std::wstring& folder = (*values)[0];
  const std::wstring& queue = (*values)[1];
  // An empty queue means this package added no printer, which counts as success so the removal
  // goes on.
  if (queue.empty()) return Report(session, {true, L"This package installed no printer queue: none to remove"});

  const std::wstring arguments = L"remove \"" + queue + L"\" --driver --force";
  session.Log(L"tessaly-port.exe " + arguments);
  // The output is captured because the tool's message is what explains a failure.
  const ProgramRun run = RunProgram(InFolder(folder, L"tessaly-port.exe"), arguments, folder, true);
  if (!run.Started)
    return Report(session, {false, L"Printer \"" + queue + L"\" was not removed: tessaly-port.exe did not start: " +
                                       SystemMessage(run.StartError)});
  return Report(session, JudgeQueueRemoval(run.ExitCode, queue, WideFromUtf8(run.Output)));
}
