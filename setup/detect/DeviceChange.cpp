#include "detect/DeviceChange.h"

DeviceChangeOutcome DetectAfterDeviceChange(bool installFinished, const std::function<int()>& detect,
                                            const std::function<void()>& pause) {
  DeviceChangeOutcome outcome;
  outcome.Detection = detect();
  for (int retry = 0; outcome.Detection == 0 && !installFinished && retry < kSilentPrinterRetries; ++retry) {
    pause();
    outcome.Detection = detect();
  }
  outcome.ShowSettings = outcome.Detection == 1 && !installFinished;
  outcome.ClearInstallFinished = outcome.Detection == 0 && installFinished;
  return outcome;
}
