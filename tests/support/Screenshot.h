#pragma once
// Pictures of the Xvfb screen taken from inside a Wine test program.
#include <windows.h>

#include <string>

namespace testenv {

// Runs "xwd <xwdArgs> | convert xwd:- <convertArgs> png" on the Unix side and
// waits up to 30 s for the PNG, which appears whole or not at all. False when
// the picture could not be made.
bool CaptureX11(const std::string& xwdArgs, const std::string& convertArgs, const std::string& png);

// A picture of a top-level window (its client area only, or the whole window)
// as <dir>/<name>.png. Test programs run side by side on one screen, each
// with its own Wine server, and their windows open in the same places; so
// for the picture the window moves, under a lock that every test program of
// the run shares, into the screen's bottom-right corner, where no test opens
// windows, and comes back afterwards.
bool CaptureWindow(HWND window, bool clientArea, const std::string& dir, const std::string& name);

}  // namespace testenv
