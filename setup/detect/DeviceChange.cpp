/*
 * Repeats a detection while it reports a silent printer, and picks out the first printer that a
 * device change added.
 */
#include "detect/DeviceChange.h"

#include <algorithm>

Detection DetectAfterDeviceChange(const std::function<Detection()>& detect, const std::function<bool()>& pause) {
  Detection detection = detect();
  // Up to kSilentPrinterRetries repeats after the first attempt, so detect is called at most 11
  // times.
  for (int retry = 0; detection.Result == 0 && retry < kSilentPrinterRetries; ++retry) {
    if (!pause()) break;
    detection = detect();
  }
  return detection;
}

const DetectedPrinter* NewlyAttachedPrinter(const std::vector<DetectedPrinter>& before, const Detection& now) {
  if (now.Result < 1) return nullptr;
  for (const DetectedPrinter& printer : now.Printers) {
    const bool known = std::any_of(before.begin(), before.end(), [&](const DetectedPrinter& old) {
      return old.Port == printer.Port && old.Reply == printer.Reply;
    });
    if (!known) return &printer;
  }
  return nullptr;
}
