/*
 * Turns the probe's narrow detection list into a Detection and applies it to the wizard's
 * selection or to the several-printers list. RunUsbDetection probes into a zeroed buffer, converts
 * it with the ANSI code page and hands it to ReadDetection.
 */
#include "detect/DetectUsbPrinters.h"

#include <windows.h>

#include "app/InstallerContext.h"
#include "detect/DetectedModel.h"
#include "detect/UsbProbe.h"

namespace {

std::wstring FromCodePage(const char* text, unsigned codePage) {
  // Passing -1 makes the count include the terminator, so 1 means an empty text and 0 a failed
  // conversion; both give an empty result.
  const int chars = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
  if (chars <= 1) return {};
  std::wstring wide(static_cast<size_t>(chars), L'\0');
  MultiByteToWideChar(codePage, 0, text, -1, wide.data(), chars);
  // Drops the terminator that the second call wrote.
  wide.resize(static_cast<size_t>(chars - 1));
  return wide;
}

}  // namespace

Detection ReadProbeList(int probeResult, const char* list, unsigned codePage) {
  return ReadDetection(probeResult, FromCodePage(list, codePage));
}

Detection RunUsbDetection() {
  char list[kDetectionListBytes] = {};
  const int result = ProbeUsbPrinters(list);
  return ReadProbeList(result, list, CP_ACP);
}

void SelectDetectedPrinter(Selection& selection, const DetectedPrinter& printer) {
  if (const ModelEntry* model = DetectedModel(TheContext.PrinterCatalog, printer.Reply)) selection.Model = model;
  selection.Port = printer.Port;
}

int ApplyStartDetection(const Detection& detection, Selection& selection, MultiPortList& multiPortList) {
  if (detection.Result == 1) {
    SelectDetectedPrinter(selection, detection.Printers.front());
  } else if (detection.Result >= 2) {
    for (const DetectedPrinter& printer : detection.Printers) multiPortList.Append(printer);
  }
  return detection.Result;
}
