#pragma once
// Running tessaly-port.exe as a technician would, and reading what it printed.
#include <string>

#include "JsonReader.h"

struct ToolRun {
  long exit = -1;
  std::string out;  // UTF-8
  std::string err;
  unsigned long milliseconds = 0;
  // out as a JSON document; a failed expectation when it is not one.
  JsonValue Json() const;
};

// Runs <folder>\tessaly-port.exe with this argument text (folder: the package
// unless given) and waits up to two minutes.
ToolRun RunTool(const std::wstring& arguments, const std::wstring& folder = L"");
