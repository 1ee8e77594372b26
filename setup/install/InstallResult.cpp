#include "install/InstallResult.h"

InstallReport FailureReport(InstallStep step, std::uint32_t lastError) {
  if (lastError != 0) return {static_cast<std::intptr_t>(lastError), step};
  return {-1, step == InstallStepNameTaken ? InstallStepCompleted : step};
}
