#pragma once
// The installation that a command line of four options runs: no window, no
// language library, and an exit code for the caller.
#include "app/CommandLine.h"
#include "app/Selection.h"

constexpr int kExitNotInstalled = 0;  // no such model, or an option value too long
constexpr int kExitInstallFailed = 2;
constexpr int kExitInstalled = 3;

// The port when neither -P nor detection gives one.
constexpr wchar_t kFallbackPort[] = L"COM1:";

// Chooses the model that -T and -D name; false when there is none.
bool FindModelForOptions(const CommandLineOptions& options, Selection& selection);

// Chooses the -P value as the port when it is not empty. Otherwise detects USB
// printers: -1 none found, 0 a silent printer, 1 one printer (its port is
// chosen), n >= 2 printers (the port stays as it was).
int ResolveUnattendedPort(const CommandLineOptions& options, Selection& selection);

// Runs the whole unattended installation and returns its exit code.
int RunUnattendedInstall(const CommandLineOptions& options);
