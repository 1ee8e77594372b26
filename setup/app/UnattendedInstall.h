#pragma once
// The installation that a command line of four options runs: no window, no
// language library, and an exit code for the caller. Every decision goes to
// the installation log.
#include "app/CommandLine.h"
#include "app/Selection.h"
#include "app/UnattendedChoice.h"

constexpr int kExitNotInstalled = 0;  // refused options, or no such model
constexpr int kExitInstallFailed = 2;
constexpr int kExitInstalled = 3;

// Chooses the model that -T and -D name; false when there is none.
bool FindModelForOptions(const CommandLineOptions& options, Selection& selection);

// The -P value when it is not empty, otherwise what USB detection gives.
PortChoice ResolveUnattendedPort(const CommandLineOptions& options);

// Runs the whole unattended installation and returns its exit code.
int RunUnattendedInstall(const CommandLineOptions& options);
