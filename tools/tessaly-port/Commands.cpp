/*
 * Runs one tool command. RunToolCommand first binds the port library for the commands that open
 * printer ports, then dispatches to a handler that returns the exit code, output and error
 * together. Port commands resolve the user's port name to a library name through the USB port
 * lists and open a PrinterPort. Send and Test share a chunked write loop that counts bytes and
 * progress in a SendTally. Discover scans ranges for accepting addresses and asks each printer for
 * its identity; Remove plans against the spooler's queues before deleting a queue and then its
 * driver.
 */
#include "Commands.h"

#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "AddressRange.h"
#include "NetworkSweep.h"
#include "PrinterPorts.h"
#include "Reports.h"
#include "Spooler.h"
#include "TestReceipt.h"
#include "ToolCatalog.h"
#include "Usage.h"
#include "common/win32/Handles.h"
#include "common/win32/SystemErrorText.h"

namespace {

// The installer asks with 500 ms; a little more room for a printer that is busy.
constexpr std::int32_t kIdentityTimeout = 1000;

// A failure carries no output and a success no error, so a caller can print whichever is
// non-empty.
CommandResult Failed(int exit, const std::wstring& message) { return {exit, L"", message}; }
CommandResult Succeeded(const std::wstring& output) { return {kExitSuccess, output, L""}; }

struct OpenedPort {
  std::unique_ptr<PrinterPort> Port;
  CommandResult Error;
};

// Returns kExitNotFound both when no attached USB printer matches the name and when the matching
// port does not open; on success Error keeps its default.
OpenedPort OpenNamedPort(const std::wstring& port) {
  const std::optional<std::wstring> name = LibraryPortName(port, ListUsbPortLists());
  if (!name) return {nullptr, Failed(kExitNotFound, L"no USB printer is attached on " + port)};
  auto opened = std::make_unique<PrinterPort>(*name);
  if (!opened->IsOpen()) return {nullptr, Failed(kExitNotFound, L"port " + port + L" does not open")};
  return {std::move(opened), {}};
}

// A port that gives no reply yields a default-constructed PrinterIdentity rather than an error.
PrinterIdentity AskPrinter(PrinterPort& port, const PrintObjectArray& catalog, std::int32_t timeout) {
  port.SetTimeout(timeout);
  const std::optional<std::string> reply = port.AskIdentity();
  return reply ? IdentifyReply(catalog, *reply) : PrinterIdentity{};
}

// Lists the USB ports under both filters and opens each one to ask for its identity; a port that
// does not open is still reported, with Opened false. Serial ports and queues are listed without
// being opened.
CommandResult Ports(const ToolOptions& options) {
  PortsReport report;
  report.Serial = ListSerialPorts();
  const PrintObjectArray catalog = LoadToolCatalog();
  for (const UsbFilter filter : {UsbFilter::First, UsbFilter::Second}) {
    for (const int number : ListUsbPorts(filter)) {
      UsbPrinterInfo printer{number, filter, false, {}};
      PrinterPort port(UsbOpenName(filter, number));
      printer.Opened = port.IsOpen();
      if (printer.Opened) printer.Identity = AskPrinter(port, catalog, kIdentityTimeout);
      report.Usb.push_back(std::move(printer));
    }
  }
  report.Queues = ListQueues();
  return Succeeded(PortsText(report, options.Json));
}

// A printer that does not answer still gets its report as output, but the exit code becomes
// kExitFailure and an error is added.
CommandResult Identify(const ToolOptions& options) {
  OpenedPort opened = OpenNamedPort(options.Port);
  if (!opened.Port) return opened.Error;
  const PrinterIdentity identity = AskPrinter(*opened.Port, LoadToolCatalog(), kIdentityTimeout);
  CommandResult result = Succeeded(IdentifyText(options.Port, identity, options.Json));
  if (!identity.Answered) {
    result.Exit = kExitFailure;
    result.Error = L"the printer on " + options.Port + L" did not answer the identity request";
  }
  return result;
}

CommandResult Status(const ToolOptions& options) {
  OpenedPort opened = OpenNamedPort(options.Port);
  if (!opened.Port) return opened.Error;
  return Succeeded(StatusReportText(options.Port, opened.Port->Status(), options.Json));
}

// Gives the next chunk; false at the end of the data or when it cannot be read.
using ChunkReader = std::function<bool(std::vector<std::uint8_t>&)>;

// Stops at whichever comes first: the total is reached, the reader fails or gives an empty chunk,
// or Add returns false. Progress goes out only for totals above kProgressThreshold and only when
// the text has changed.
void SendChunks(PrinterPort& port, SendTally& tally, const ChunkReader& next, const ProgressSink& progress) {
  const bool showProgress = tally.Total() > kProgressThreshold;
  std::vector<std::uint8_t> chunk;
  while (tally.Written() < tally.Total() && next(chunk) && !chunk.empty()) {
    const bool more = tally.Add(port.Write(chunk.data(), static_cast<std::int32_t>(chunk.size())));
    if (showProgress && tally.ProgressChanged()) progress(tally.ProgressText());
    if (!more) break;
  }
}

// The report is always produced; if the tally is not complete, the result becomes a failure with
// the reason from SendFailureText.
CommandResult SendResult(const ToolOptions& options, const std::wstring& what, const SendTally& tally) {
  CommandResult result = Succeeded(SendText(options.Port, what, tally, options.Json));
  if (!tally.Complete()) {
    result.Exit = kExitFailure;
    result.Error = options.Port + L": " + SendFailureText(tally);
  }
  return result;
}

class InputFile {
 public:
  // Opens for sequential reading from front to back, and shares read access so other readers can
  // keep the file open.
  explicit InputFile(const std::wstring& path)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {}
  bool IsOpen() const { return static_cast<bool>(handle_); }
  std::uint64_t Size() const {
    LARGE_INTEGER size = {};
    // A failed size query gives 0, so the tally expects nothing and SendChunks writes no chunk.
    return GetFileSizeEx(handle_.get(), &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
  }
  // Grows the buffer to most bytes, reads, then trims it to what arrived; on failure the chunk is
  // emptied. At end of file ReadFile succeeds with 0 bytes, and the empty chunk stops SendChunks.
  bool Read(std::vector<std::uint8_t>& chunk, std::int32_t most) {
    chunk.resize(static_cast<std::size_t>(most));
    DWORD got = 0;
    const bool ok = ReadFile(handle_.get(), chunk.data(), static_cast<DWORD>(most), &got, nullptr) != FALSE;
    chunk.resize(ok ? got : 0);
    return ok;
  }

 private:
  win32::UniqueFile handle_;
};

CommandResult Send(const ToolOptions& options, const ProgressSink& progress) {
  InputFile file(options.File);
  if (!file.IsOpen()) {
    // Read right after the failed open, before another call can change it; a missing file or
    // folder maps to kExitNotFound.
    const DWORD error = GetLastError();
    const int exit = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kExitNotFound : kExitFailure;
    return Failed(exit, L"cannot read " + options.File + L": " + win32::SystemErrorText(error));
  }
  // The file opens before the port, so a bad path is reported without touching the printer.
  OpenedPort opened = OpenNamedPort(options.Port);
  if (!opened.Port) return opened.Error;
  opened.Port->SetTimeout(options.Timeout.value_or(kDefaultSendTimeout));
  SendTally tally(file.Size());
  SendChunks(*opened.Port, tally, [&](std::vector<std::uint8_t>& chunk) { return file.Read(chunk, options.Chunk); },
             progress);
  return SendResult(options, options.File, tally);
}

CommandResult Test(const ToolOptions& options, const ProgressSink& progress) {
  OpenedPort opened = OpenNamedPort(options.Port);
  if (!opened.Port) return opened.Error;
  opened.Port->SetTimeout(options.Timeout.value_or(kDefaultSendTimeout));
  const std::string receipt = TestReceipt(options.Width);
  SendTally tally(receipt.size());
  bool sent = false;
  // Gives the whole receipt as one chunk on the first call and reports the end on the second:
  // exchange returns the old false, then true.
  SendChunks(*opened.Port, tally,
             [&](std::vector<std::uint8_t>& chunk) {
               chunk.assign(receipt.begin(), receipt.end());
               return !std::exchange(sent, true);
             },
             progress);
  return SendResult(options, L"test receipt " + std::to_wstring(options.Width) + L" mm", tally);
}

CommandResult Discover(const ToolOptions& options) {
  std::vector<AddressRange> ranges;
  // An explicit From selects a single parsed range, and a parse error is a usage error; otherwise
  // every local /24 is scanned.
  if (!options.From.empty()) {
    const ParsedRange parsed = ParseAddressRange(options.From, options.To);
    if (!parsed.Range) return Failed(kExitUsage, parsed.Error);
    ranges.push_back(*parsed.Range);
  } else {
    ranges = LocalRanges(AdapterAddresses());
    if (ranges.empty()) return Failed(kExitFailure, L"no network adapter with an IPv4 address is up");
  }
  // Range errors return before sockets are started.
  if (!StartSockets()) return Failed(kExitFailure, L"Windows Sockets did not start");
  const std::int32_t timeout = options.Timeout.value_or(kDefaultDiscoverTimeout);
  const PrintObjectArray catalog = LoadToolCatalog();
  DiscoverReport report;
  report.Port = options.PrinterPort;
  for (const AddressRange& range : ranges) {
    report.Ranges.push_back(IPv4Text(range.First) + L"-" + IPv4Text(range.Last));
    // Count covers every address in the range, so a local range of .1 to .254 adds 254.
    report.Scanned += range.Count();
    for (const std::uint32_t address :
         AcceptingAddresses(range, static_cast<std::uint16_t>(options.PrinterPort), static_cast<std::uint32_t>(timeout))) {
      DiscoveredPrinter printer{IPv4Text(address), {}};
      PrinterPort port(printer.Address + L":" + std::to_wstring(options.PrinterPort));
      if (port.IsOpen()) printer.Identity = AskPrinter(port, catalog, timeout);
      report.Printers.push_back(std::move(printer));
    }
  }
  return Succeeded(DiscoverText(report, options.Json));
}

CommandResult Remove(const ToolOptions& options) {
  RemoveReport report;
  // A NotFound or IsDefault verdict returns before anything is deleted.
  report.Plan = PlanQueueRemoval(ListQueues(), options.Queue, options.Driver, options.Force);
  const RemovalPlan& plan = report.Plan;
  if (plan.Verdict == RemovalVerdict::NotFound) return Failed(kExitNotFound, L"no queue named '" + options.Queue + L"'");
  if (plan.Verdict == RemovalVerdict::IsDefault)
    return Failed(kExitFailure, L"'" + plan.Queue + L"' is the default printer; add --force to remove it");
  DWORD error = ERROR_SUCCESS;
  if (!DeleteQueue(plan.Queue, error)) {
    std::wstring message =
        L"the spooler did not remove '" + plan.Queue + L"': " + win32::SystemErrorText(error);
    if (error == ERROR_ACCESS_DENIED) message += L" (run it from an elevated command prompt)";
    return Failed(kExitFailure, message);
  }
  // The driver is removed only after the queue, and only when the plan names one. If that removal
  // fails, the report is still output along with the error and a failure exit.
  if (!plan.Driver.empty()) {
    report.DriverRemoved = DeleteDriver(plan.Driver, error);
    if (!report.DriverRemoved)
      return {kExitFailure, RemoveText(report, options.Json),
              L"queue removed, but the spooler kept driver '" + plan.Driver +
                  L"': " + win32::SystemErrorText(error)};
  }
  return Succeeded(RemoveText(report, options.Json));
}

}  // namespace

// Remove and Help need no port library, so they run even when it cannot be bound. Help, and any
// command the switch does not return from, gives the usage text.
CommandResult RunToolCommand(const ToolOptions& options, const ProgressSink& progress) {
  const bool talksToPorts = options.Command != ToolCommand::Remove && options.Command != ToolCommand::Help;
  if (talksToPorts && !BindToolPortLibrary())
    return Failed(kExitFailure, L"the port library Quirnel.dll is missing or incomplete");
  switch (options.Command) {
    case ToolCommand::Ports: return Ports(options);
    case ToolCommand::Identify: return Identify(options);
    case ToolCommand::Status: return Status(options);
    case ToolCommand::Send: return Send(options, progress);
    case ToolCommand::Test: return Test(options, progress);
    case ToolCommand::Discover: return Discover(options);
    case ToolCommand::Remove: return Remove(options);
    case ToolCommand::Help: break;
  }
  return Succeeded(UsageText());
}
