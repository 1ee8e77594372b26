/*
 * Builds and reads the detection list. The probe side writes one "USB%03d,<model>;" entry per
 * answering printer with AppendDetectionEntry; ReadDetection splits the widened list back into
 * port and reply pairs, and the message functions render the result for the log.
 */
#include "detect/DetectionList.h"

#include <algorithm>
#include <cstdio>

#include "catalog/ProfileText.h"
#include "catalog/SplitString.h"

std::vector<int> UsbPortNumbers(const std::wstring& portList) {
  std::vector<int> numbers;
  for (const std::wstring& entry : SplitString(portList, L',')) {
    // Empty pieces, such as the one after the trailing comma of "1,12,3,", are skipped, giving 1,
    // 12 and 3.
    if (!entry.empty()) numbers.push_back(ParseProfileInt(entry));
  }
  return numbers;
}

std::wstring UsbPrinterOpenName(int portNumber) {
  return L"USBvid_0483&pid_5720:" + std::to_wstring(portNumber);
}

std::string ReplyText(const unsigned char* reply, std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size && reply[i] != 0; ++i) {
    const char c = static_cast<char>(reply[i]);
    text.push_back(c == ';' || c == ',' ? '_' : c);
  }
  return text;
}

namespace {

std::string UsbPortName(int portNumber) {
  char name[16];
  // At least three digits: port 7 gives "USB007", port 1234 gives "USB1234".
  std::snprintf(name, sizeof name, "USB%03d", portNumber);
  return name;
}

}  // namespace

bool AppendDetectionEntry(std::string& list, int portNumber, const std::string& model) {
  const std::string entry = UsbPortName(portNumber) + "," + model + ";";
  // The +1 keeps room for the terminator, so the list never exceeds 255 characters; e.g.
  // "USB001,TM80;" adds 12.
  if (list.size() + entry.size() + 1 > kDetectionListBytes) return false;
  list += entry;
  return true;
}

std::string TestPageText(int portNumber) {
  return "+++++++++++++\n" + UsbPortName(portNumber) + " Print Test\n+++++++++++\n\n\n\n\n";
}

Detection ReadDetection(int probeResult, const std::wstring& list) {
  Detection detection;
  // Probe result 0 keeps Result at kNoUsbPrinter; any other value first counts as a silent
  // printer.
  if (probeResult == 0) return detection;
  detection.Result = 0;
  if (probeResult != 2) return detection;
  std::vector<std::wstring> entries = SplitString(list, L';');
  entries.pop_back();  // the text after the last ';'
  for (const std::wstring& entry : entries) {
    const std::size_t comma = entry.find(L',');
    DetectedPrinter printer;
    printer.Port = entry.substr(0, comma);
    if (comma != std::wstring::npos) {
      const std::wstring reply = entry.substr(comma + 1);
      // Strips leading underscores; a reply of only underscores finds npos, which is clamped to
      // size, and becomes empty.
      printer.Reply = reply.substr(std::min(reply.find_first_not_of(L'_'), reply.size()));
    }
    detection.Printers.push_back(std::move(printer));
  }
  // A list with no ';' leaves no entries after the pop, so a probe result of 2 can still give 0.
  detection.Result = static_cast<int>(detection.Printers.size());
  return detection;
}

std::wstring DetectedPrintersText(const std::vector<DetectedPrinter>& printers) {
  std::wstring text;
  for (const DetectedPrinter& printer : printers) {
    if (!text.empty()) text += L" ";
    text += printer.Port + L" \"" + printer.Reply + L"\"";
  }
  return text;
}

std::wstring DetectionMessage(const Detection& detection) {
  if (detection.Result == kNoUsbPrinter) return L"USB detection: no USB printer found";
  if (detection.Result == 0) return L"USB detection: a USB printer did not answer";
  return L"USB detection: " + DetectedPrintersText(detection.Printers);
}
