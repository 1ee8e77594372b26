#pragma once
// Pictures of the Xvfb screen taken from inside a Wine test program.
#include <string>

namespace testenv {

// Runs "xwd <xwdArgs> | convert xwd:- <convertArgs> png" on the Unix side and
// waits up to 30 s for the PNG, which appears whole or not at all. False when
// the picture could not be made.
bool CaptureX11(const std::string& xwdArgs, const std::string& convertArgs, const std::string& png);

}  // namespace testenv
