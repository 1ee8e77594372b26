#pragma once
// The detection part of the main dialog's handling of a change of attached
// devices.
#include <functional>

// A printer that opened but stays silent is asked again after each pause, at
// most this many times: each attempt blocks the interface for the probe's
// read timeout.
constexpr int kSilentPrinterRetries = 10;

struct DeviceChangeOutcome {
  int Detection = -1;                // the last DetectUsbPrinters result
  bool ShowSettings = false;         // one printer answered: go to its settings page
  bool ClearInstallFinished = false;  // a silent printer after an installation
};

// Runs detect (DetectUsbPrinters) until it is no longer 0 or the retries are
// spent; pause waits between attempts. With installFinished set there are no
// retries and no jump to the settings page.
DeviceChangeOutcome DetectAfterDeviceChange(bool installFinished, const std::function<int()>& detect,
                                            const std::function<void()>& pause);
