/*
 * Turns a failed step and its error code into the report posted to the main window, and formats
 * the log lines that name each step by number and short name.
 */
#include "install/InstallResult.h"

InstallReport FailureReport(InstallStep step, std::uint32_t lastError) {
  if (lastError != 0) return {static_cast<std::intptr_t>(lastError), step};
  // With no error code the name check becomes step 6: lastError 0 at step 0 gives {-1, 6}, while 0
  // at step 4 gives {-1, 4}.
  return {-1, step == InstallStepNameTaken ? InstallStepCompleted : step};
}

const wchar_t* InstallStepName(InstallStep step) {
  switch (step) {
    case InstallStepNameTaken: return L"printer name";
    case InstallStepMonitorFiles: return L"monitor files";
    case InstallStepMonitorUnstaged: return L"monitor";
    case InstallStepDriverFiles: return L"driver files";
    case InstallStepDriver: return L"driver";
    case InstallStepQueue: return L"queue";
    case InstallStepCompleted: return L"default printer";
  }
  return L"unknown";
}

std::wstring StepMessage(InstallStep step, const std::wstring& outcome) {
  return L"Step " + std::to_wstring(static_cast<int>(step)) + L" (" + InstallStepName(step) + L") " + outcome;
}

std::wstring StepFailedMessage(InstallStep step, std::uint32_t lastError, const std::wstring& systemText) {
  const std::wstring code = lastError != 0 ? std::to_wstring(lastError) : L"-1";
  return StepMessage(step, L"failed: error " + code + L": " + systemText);
}
