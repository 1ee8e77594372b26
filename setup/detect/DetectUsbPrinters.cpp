#include "detect/DetectUsbPrinters.h"

#include "app/InstallerContext.h"
#include "detect/DetectedModel.h"
#include "detect/UsbProbe.h"

namespace {

constexpr DWORD kSilentPrinterPause = 100;

std::wstring FromAnsi(const char* text) {
  const int chars = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (chars <= 1) return {};
  std::wstring wide(static_cast<size_t>(chars), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), chars);
  wide.resize(static_cast<size_t>(chars - 1));
  return wide;
}

}  // namespace

Detection RunUsbDetection() {
  char list[kDetectionListBytes] = {};
  const int result = ProbeUsbPrinters(list);
  return ReadDetection(result, FromAnsi(list));
}

void SelectDetectedModel(const std::wstring& name) {
  if (const ModelEntry* model = DetectedModel(TheContext.PrinterCatalog, name)) CurrentModel = model;
}

void SelectDetectedPrinter(const DetectedPrinter& printer) {
  SelectDetectedModel(printer.Reply);
  CurrentPort = printer.Port;
}

int DetectUsbPrinters(MultiPortList& multiPortList) {
  const Detection detection = RunUsbDetection();
  if (detection.Result == 1) {
    SelectDetectedPrinter(detection.Printers.front());
  } else if (detection.Result >= 2) {
    for (const DetectedPrinter& printer : detection.Printers) multiPortList.Append(printer);
  }
  return detection.Result;
}

DeviceChangeOutcome DetectAfterDevicesChanged(bool installFinished, MultiPortList& multiPortList) {
  return DetectAfterDeviceChange(
      installFinished, [&] { return DetectUsbPrinters(multiPortList); }, [] { Sleep(kSilentPrinterPause); });
}
