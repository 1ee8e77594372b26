#pragma once
// A check of a GPD file against the rules the universal printer driver's
// parser holds every model file to, as far as our files rely on them.
#include <string>
#include <vector>

// fileName: the GPD's own name; stagedFiles: every file its model stages into
// the driver folder (the GPD, the other data files, the binaries).
// Returns one finding per broken rule, empty for a sound file.
std::vector<std::string> CheckGpd(const std::string& text, const std::string& fileName,
                                  const std::vector<std::string>& stagedFiles);
