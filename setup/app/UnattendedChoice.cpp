/*
 * Turns the unattended options into a model and a port, with the texts the log gives for each
 * choice.
 */
#include "app/UnattendedChoice.h"

std::size_t GroupForTypeOption(const std::wstring& type) {
  // 'P' is tested first, so "PL" gives 0; the test is case-sensitive, so "p" gives 2.
  if (type.find(L'P') != std::wstring::npos) return 0;
  if (type.find(L'L') != std::wstring::npos) return 1;
  return 2;
}

const ModelEntry* ModelForOptions(const PrintObjectArray& catalog, const std::wstring& type,
                                  const std::wstring& model) {
  // A group position past the catalogue gives a null group and so no model.
  return FindModelByName(GroupAt(catalog, GroupForTypeOption(type)), model);
}

std::wstring OptionsRefusal(const CommandLineOptions& options) {
  // Checked in this order; only the first problem is reported.
  if (options.ValueTooLong) return L"an option value is longer than its limit";
  if (options.Model.empty()) return L"-D names no model";
  if (options.Name.empty()) return L"-N names no printer";
  return L"";
}

PortChoice PortFromOption(const std::wstring& port) { return {port, L"given with -P"}; }

PortChoice PortFromDetection(const Detection& detection) {
  if (detection.Result == kNoUsbPrinter) return {kFallbackPort, L"fallback: no USB printer found"};
  if (detection.Result == 0) return {L"", L"a USB printer did not answer; name the port with -P"};
  if (detection.Printers.size() == 1) {
    const DetectedPrinter& printer = detection.Printers.front();
    return {printer.Port, L"detected printer, reply \"" + printer.Reply + L"\""};
  }
  // Two answering printers give "2 USB printers found: " and their list, with no port.
  return {L"", std::to_wstring(detection.Printers.size()) + L" USB printers found: " +
                   DetectedPrintersText(detection.Printers) + L"; name one with -P"};
}

std::wstring PortMessage(const PortChoice& choice) {
  return L"Port: " + (choice.Port.empty() ? std::wstring(L"none") : choice.Port) + L" (" + choice.Origin + L")";
}
