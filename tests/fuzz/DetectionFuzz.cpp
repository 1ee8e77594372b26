// What USB detection reads from outside: the port library's port list, the
// printers' answers to the identity request, the detection list built from
// them, and the model texts matched to the catalogue.
#include <algorithm>

#include "FuzzInput.h"
#include "detect/DetectedModel.h"
#include "detect/DetectionList.h"
#include "detect/MultiPortList.h"
#include "wizard/DetectedPrinters.h"

namespace {

std::wstring Widened(const std::string& text) {
  std::wstring wide;
  for (const char c : text) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return wide;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const int probeResult = input.Byte() % 4;
  const std::vector<int> ports = UsbPortNumbers(input.Line());

  // Each port's printer answers with the next line, as raw bytes in a reply buffer.
  std::string list;
  for (const int port : ports) {
    FuzzCheck(UsbPrinterOpenName(port).starts_with(L"USBvid_0483&pid_5720:"), "open name");
    const std::string answer = input.NarrowLine();
    unsigned char reply[kReplyBytes] = {};
    std::copy_n(answer.begin(), std::min(answer.size(), sizeof reply), reply);
    const std::string model = ReplyText(reply, sizeof reply);
    FuzzCheck(model.find_first_of(";,") == std::string::npos, "a model text holds no separator");
    FuzzCheck(std::none_of(model.begin(), model.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }),
              "a model text is ASCII, whole on every code page");
    AppendDetectionEntry(list, port, model);
    FuzzCheck(list.size() < kDetectionListBytes, "the list keeps room for its terminator");
    TestPageText(port);
  }

  // The list as the wizard reads it back, and a list straight from the input.
  MultiPortList several;
  for (const std::wstring& text : {Widened(list), input.Rest()}) {
    const Detection detection = ReadDetection(probeResult, text);
    FuzzCheck(detection.Result == (probeResult == 0 ? kNoUsbPrinter : probeResult == 2 ? static_cast<int>(detection.Printers.size()) : 0),
              "the result counts the listed printers");
    for (const DetectedPrinter& printer : detection.Printers) {
      DetectedModelPosition(printer.Reply);
      several.Append(printer);
    }
  }
  // The several-printers page reads its list back; lookups walk the list, so
  // only the first entries are looked up, to keep long lists from being quadratic.
  const std::vector<std::wstring> entries = DetectedEntries(several.Text());
  for (std::size_t i = 0; i < entries.size() && i < 32; ++i) {
    FuzzCheck(several.Find(entries[i]) != nullptr, "every entry of the page is found again");
    TestPortNumber(entries[i]);
  }
  return 0;
}
