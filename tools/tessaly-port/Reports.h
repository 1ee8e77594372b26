#pragma once
// What each command found, and how it is shown: an aligned table for people,
// or one JSON document with --json.
#include <cstdint>
#include <string>
#include <vector>

#include "PortNames.h"
#include "QueueRemoval.h"
#include "SendProgress.h"
#include "catalog/PrinterCatalog.h"

// A printer's answer to the identity request and what the detection rules
// make of it.
struct PrinterIdentity {
  bool Answered = false;
  std::string Reply;
  std::wstring Model;        // catalogue model; empty when the catalogue has none there
  std::wstring Description;  // "Thermal 80 mm" ...
};
PrinterIdentity IdentifyReply(const PrintObjectArray& catalog, const std::string& reply);

struct UsbPrinterInfo {
  int Number = 0;
  UsbFilter Filter = UsbFilter::First;
  bool Opened = false;
  PrinterIdentity Identity;
};

struct PortsReport {
  std::vector<std::wstring> Serial;
  std::vector<UsbPrinterInfo> Usb;
  std::vector<QueueInfo> Queues;
};

struct DiscoveredPrinter {
  std::wstring Address;
  PrinterIdentity Identity;
};

struct DiscoverReport {
  std::vector<std::wstring> Ranges;  // "A.B.C.D-A.B.C.D"
  std::int32_t Port = 0;
  std::uint32_t Scanned = 0;
  std::vector<DiscoveredPrinter> Printers;
};

struct RemoveReport {
  RemovalPlan Plan;
  bool DriverRemoved = false;
};

std::wstring PortsText(const PortsReport& report, bool json);
std::wstring IdentifyText(const std::wstring& port, const PrinterIdentity& identity, bool json);
std::wstring StatusReportText(const std::wstring& port, std::int32_t status, bool json);
// send and test: what went to the port.
std::wstring SendText(const std::wstring& port, const std::wstring& what, const SendTally& tally, bool json);
std::wstring DiscoverText(const DiscoverReport& report, bool json);
std::wstring RemoveText(const RemoveReport& report, bool json);
// A command that failed, as the one document of --json.
std::wstring ErrorJson(const std::wstring& message, int exitCode);
