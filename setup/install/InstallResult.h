#pragma once
// The outcome an installation reports: the step it stopped at and the error
// code it carries in the result message.
#include <cstdint>
#include <string>

enum InstallStep : std::int32_t {
  InstallStepNameTaken = 0,        // a printer of that name exists; nothing installed
  InstallStepMonitorFiles = 1,     // copying the port-monitor files failed
  InstallStepMonitorUnstaged = 2,  // the spooler refused to register the monitor
  InstallStepDriverFiles = 3,      // staging the driver files failed
  InstallStepDriver = 4,           // registering the driver failed
  InstallStepQueue = 5,            // creating the printer queue failed
  InstallStepCompleted = 6,
};

struct InstallReport {
  std::intptr_t Error;  // wParam: 0 on success, else the error code or -1
  InstallStep Step;     // lParam
};

inline constexpr InstallReport kInstallSucceeded{0, InstallStepCompleted};

// The report of a failure at step with the thread's last error code. A code of
// 0 is carried as -1 so that a failure never reads as success; the name check
// then reports step 6, as the result texts expect.
InstallReport FailureReport(InstallStep step, std::uint32_t lastError);

// The step's short name in the log: "printer name", "monitor files",
// "monitor", "driver files", "driver", "queue", "default printer".
const wchar_t* InstallStepName(InstallStep step);

// "Step <n> (<name>) <outcome>", the log line of a step that did not fail.
std::wstring StepMessage(InstallStep step, const std::wstring& outcome);

// "Step <n> (<name>) failed: error <code>: <text>", the log line of the failed
// step; a code of 0 is written as -1, as the report carries it.
std::wstring StepFailedMessage(InstallStep step, std::uint32_t lastError, const std::wstring& systemText);
