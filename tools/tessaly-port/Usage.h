#pragma once
// Exit codes and the usage text.
#include <string>

constexpr int kExitSuccess = 0;
constexpr int kExitUsage = 1;
constexpr int kExitFailure = 2;
constexpr int kExitNotFound = 3;

std::wstring UsageText();
