#pragma once
// What a change of attached devices does to the wizard. Detection runs off the
// window's thread; these rules judge its outcome.
#include <functional>
#include <vector>

#include "detect/DetectionList.h"

// A printer that opened but stays silent is asked again after each pause, at
// most this many times.
constexpr int kSilentPrinterRetries = 10;

// Runs detect until it is no longer silent (0) or the retries are spent;
// pause waits between attempts and returns false to give up at once (the
// wizard is closing).
Detection DetectAfterDeviceChange(const std::function<Detection()>& detect, const std::function<bool()>& pause);

// The printer a device change brings: the first answering printer of now that
// was not attached before (same port and model text). Null when there is none,
// so a mouse or a memory stick changes nothing.
const DetectedPrinter* NewlyAttachedPrinter(const std::vector<DetectedPrinter>& before, const Detection& now);
