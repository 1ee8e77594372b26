/*
 * Probes USB printers through the port library table. For printers of the first device kind, each
 * port is opened, sent the identity request and closed, and answering ports become detection-list
 * entries. When that listing is not copied, the second kind's ports are listed unasked with a
 * fixed model text. PrintUsbTestPage uses the same open, timeout and write sequence.
 */
#include "detect/UsbProbe.h"

#include <algorithm>
#include <string>

#include "detect/PortLibrary.h"

namespace {

constexpr int32_t kPrinterTimeout = 500;
constexpr uint32_t kPortListChars = 128;
constexpr uint8_t kIdentityRequest[] = {0x1D, 0x49, 0x41};  // GS I 'A'

enum class Identity { NotOpened, Silent, Answered };

// One printer's answer to the identity request, as list text in model.
Identity AskIdentity(int portNumber, std::string& model) {
  const PortLibraryTable& lib = PortLibrary;
  const PT_HANDLE port = lib.PT_OpenPort(UsbPrinterOpenName(portNumber).c_str());
  if (!port) return Identity::NotOpened;
  lib.PT_SetTimeout(port, kPrinterTimeout);
  int32_t written = sizeof kIdentityRequest;
  uint8_t reply[kReplyBytes] = {};
  int32_t read = sizeof reply;
  // written and read go in as buffer sizes; the reply stays zeroed past whatever the printer sent,
  // which lets ReplyText stop there.
  const uint32_t io = lib.PT_IO(port, kIdentityRequest, &written, reply, &read);
  lib.PT_ClosePort(port);
  // The port is closed before the outcome is judged; only both flags together count as an answer.
  if (io != (PT_IO_WRITTEN | PT_IO_READ_DATA)) return Identity::Silent;
  model = ReplyText(reply, sizeof reply);
  return Identity::Answered;
}

}  // namespace

int ProbeUsbPrinters(char (&list)[kDetectionListBytes]) {
  // Zeroing first, with entries capped at 255 characters by AppendDetectionEntry, keeps the list
  // terminated.
  std::fill(std::begin(list), std::end(list), '\0');
  if (!PortLibraryUsable()) return 0;
  const PortLibraryTable& lib = PortLibrary;
  std::string entries;
  int result = 0;
  wchar_t ports[kPortListChars] = {};
  if (lib.PT_GetPorts(PT_LIST_USB, ports, kPortListChars) == PT_LIST_COPIED) {
    for (const int portNumber : UsbPortNumbers(ports)) {
      std::string model;
      const Identity identity = AskIdentity(portNumber, model);
      if (identity == Identity::NotOpened) continue;
      // The last printer that opened decides the result.
      if (identity == Identity::Answered) AppendDetectionEntry(entries, portNumber, model);
      // Example: port 1 answers and port 3 stays silent, giving 1, and ReadDetection then ignores
      // the entry for port 1.
      result = identity == Identity::Answered ? 2 : 1;
    }
  } else {
    std::fill(std::begin(ports), std::end(ports), L'\0');
    lib.PT_GetPorts2(PT_LIST_USB, ports, kPortListChars);
    for (const int portNumber : UsbPortNumbers(ports)) {
      AppendDetectionEntry(entries, portNumber, kSecondKindModel);
      result = 2;
    }
  }
  std::copy(entries.begin(), entries.end(), list);
  return result;
}

void PrintUsbTestPage(int portNumber) {
  if (!PortLibraryUsable()) return;
  const PortLibraryTable& lib = PortLibrary;
  const PT_HANDLE port = lib.PT_OpenPort(UsbPrinterOpenName(portNumber).c_str());
  if (!port) return;
  lib.PT_SetTimeout(port, kPrinterTimeout);
  const std::string page = TestPageText(portNumber);
  int32_t length = static_cast<int32_t>(page.size());
  lib.PT_IO(port, reinterpret_cast<const uint8_t*>(page.data()), &length, nullptr, nullptr);
  lib.PT_ClosePort(port);
}
