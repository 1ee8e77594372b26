#pragma once
// The seven commands over the port library, the spooler and the network.
#include <functional>
#include <string>

#include "ToolOptions.h"

struct CommandResult {
  int Exit = 0;
  std::wstring Output;  // the table or the JSON document
  std::wstring Error;   // a message for standard error; empty on success
};

// Receives the progress line of a long send as it changes.
using ProgressSink = std::function<void(const std::wstring&)>;

CommandResult RunToolCommand(const ToolOptions& options, const ProgressSink& progress);
