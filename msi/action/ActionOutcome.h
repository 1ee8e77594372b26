#pragma once
// What the package makes of the programs its custom actions run: Setup.exe's
// exit code and installation log, and the technician's tool removing a queue.
#include <string>

#include "SetupCommand.h"

struct ActionOutcome {
  bool Succeeded = false;
  std::wstring Message;  // for the MSI log, and the error shown when it failed
};

// Setup.exe's exit codes: 3 installed, 2 a step failed, 0 no such model.
constexpr long kSetupInstalled = 3;
constexpr long kSetupFailed = 2;
constexpr long kSetupNoModel = 0;

// The message of the last "Step <n> (<name>) failed: ..." line of an
// installation log (UTF-8, one entry a line), or empty when there is none.
std::string FailedStep(const std::string& logText);

// failedStep: FailedStep of the run's log, in UTF-16.
ActionOutcome JudgeSetupExit(long exitCode, const PrinterProperties& printer, const std::wstring& failedStep);

// The tool's exit codes: 0 removed, 3 no such queue, anything else a failure
// that its output explains.
ActionOutcome JudgeQueueRemoval(long exitCode, const std::wstring& queue, const std::wstring& toolOutput);
