#pragma once
// What the unattended command line asks for: the model, and the port with how
// it was found.
#include <cstddef>
#include <string>

#include "app/CommandLine.h"
#include "catalog/PrinterCatalog.h"
#include "detect/DetectionList.h"

// Catalogue group of a -T value: 'P' anywhere gives receipt printers (0), else
// 'L' anywhere label printers (1), else dot-matrix printers (2).
std::size_t GroupForTypeOption(const std::wstring& type);

// The model of that group whose name is exactly the -D value; null when none.
const ModelEntry* ModelForOptions(const PrintObjectArray& catalog, const std::wstring& type,
                                  const std::wstring& model);

// Why the options cannot be acted on, for the log; empty when they can. A
// value over its limit, or an empty -D or -N (a lower-case -d or -n leaves
// them so), is refused before anything is done.
std::wstring OptionsRefusal(const CommandLineOptions& options);

// The port fallback when no USB printer is found.
constexpr wchar_t kFallbackPort[] = L"COM1:";

struct PortChoice {
  std::wstring Port;    // empty: no port, nothing may be installed
  std::wstring Origin;  // how it was found, for the log
};

PortChoice PortFromOption(const std::wstring& port);

// One answering printer gives its port, no USB printer the fallback; a silent
// printer or several printers give none, as the port is not known.
PortChoice PortFromDetection(const Detection& detection);

// "Port: <name> (<origin>)", or "Port: none (<origin>)".
std::wstring PortMessage(const PortChoice& choice);
