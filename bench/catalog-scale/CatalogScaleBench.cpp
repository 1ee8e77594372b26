// The installer's costs that grow with the catalogue, at 100 and at 1,000
// models in one group: loading drivers.ini, the unattended look-up of the last
// model, and the printer page filling its list with the last model selected.
// Each figure is the best of several rounds; the growth from 100 to 1,000 is
// held to at most 12 (linear, with room for noise), and the 1,000-model load
// to a fraction of the four pauses an installation makes between its steps.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "BenchClock.h"
#include "BenchReport.h"
#include "app/InstallerContext.h"
#include "catalog/LoadPrinterCatalog.h"
#include "app/UnattendedChoice.h"
#include "install/InstallWorker.h"
#include "res/resource.h"
#include "wizard/PrinterDlg.h"

namespace {

constexpr int kRounds = 7;
constexpr int kSmall = 100;
constexpr int kLarge = 1000;
constexpr int kLookUps = 1000;
// The 1,000-model load may take at most this share of the four step pauses.
constexpr double kLoadShareOfPauses = 0.1;

// Milliseconds of the best round: other work on the machine only ever makes a
// round slower.
double Best(const std::function<void()>& work) {
  double best = 1e300;
  for (int round = 0; round < kRounds; ++round) best = std::min(best, 1000.0 * bench::Seconds(work));
  return best;
}

std::wstring ModelName(int i) { return L"Tessaly R" + std::to_wstring(i); }

// A receipt group of count models, each with a section as the sample package
// writes them, in a folder of its own; returns the file's path.
std::wstring WriteCatalogue(int count) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring dir = std::wstring(temp) + L"tessaly-scale-" + std::to_wstring(count);
  CreateDirectoryW(dir.c_str(), nullptr);
  std::string text = "[SPECIAL]\r\nType=RECEIPT\r\n[RECEIPT]\r\nDesc=Receipt printer,Receipt\r\nPrinters=";
  for (int i = 1; i <= count; ++i) text.append(i > 1 ? "," : "").append("Tessaly R").append(std::to_string(i));
  text.append("\r\n");
  for (int i = 1; i <= count; ++i) {
    const std::string number = std::to_string(i);
    text.append("[Tessaly R").append(number).append("]\r\nDataFile=R").append(number);
    text.append(".GPD\r\nDriverFile=Tirnaui.dll\r\nMonitorFile=pjlmon.dll\r\nCut=1\r\nPageWidth=576\r\n");
  }
  const std::wstring path = dir + L"\\drivers.ini";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
  CloseHandle(file);
  return path;
}

HWND PageHost() {
  static HWND host = [] {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TessalyScaleHost";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"scale", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr,
                           wc.hInstance, nullptr);
  }();
  return host;
}

struct Figures {
  double load = 0;
  double lookUp = 0;
  double printerPage = 0;
  bool complete = false;  // every model loaded, the last one found and listed
};

Figures Measure(int count) {
  const std::wstring path = WriteCatalogue(count);
  Figures figures;
  figures.load = Best([&] {
    PrintObjectArray groups;
    BuildPrinterCatalog(IniFileReader(path), groups);
  });
  TheContext.PrinterCatalog.clear();
  BuildPrinterCatalog(IniFileReader(path), TheContext.PrinterCatalog);
  const std::wstring last = ModelName(count);
  const ModelEntry* found = nullptr;
  // One look-up is below the clock's resolution: the time of a batch, per look-up.
  figures.lookUp = Best([&] {
                     for (int i = 0; i < kLookUps; ++i) found = ModelForOptions(TheContext.PrinterCatalog, L"P", last);
                   }) /
                   kLookUps;

  Selection selection;
  int listed = 0, selected = -1;
  // Created, the page lists the group and chooses its first model; shown with
  // the last one chosen, it lists the group again and highlights that model.
  figures.printerPage = Best([&] {
    CPrinterDlg page(selection);
    page.Create(PageHost());
    selection.Model = found;
    page.ShowCurrentModel();
    const HWND list = page.Item(IDC_MODEL_LIST);
    listed = int(SendMessageW(list, LB_GETCOUNT, 0, 0));
    selected = int(SendMessageW(list, LB_GETCURSEL, 0, 0));
  });
  figures.complete = found && listed == count && selected == count - 1;
  TheContext.PrinterCatalog.clear();
  return figures;
}

}  // namespace

int wmain() {
  const Figures small = Measure(kSmall);
  const Figures large = Measure(kLarge);
  if (!small.complete || !large.complete) {
    std::printf("catalogue scale: a model was lost (the last one not found or not listed)\n");
    return 1;
  }
  bench::ReportGrowth("catalogue load", "ms", "100", small.load, "1000", large.load, bench::AtMost(12));
  bench::ReportGrowth("unattended look-up of the last model", "us", "100", 1000 * small.lookUp, "1000",
                      1000 * large.lookUp, bench::AtMost(12));
  bench::ReportGrowth("printer page list, last model selected", "ms", "100", small.printerPage, "1000",
                      large.printerPage, bench::AtMost(12));
  const double pauses = 4.0 * kInstallStepPause;
  const bench::Verdict share = bench::Judge(large.load / pauses, bench::AtMost(kLoadShareOfPauses));
  std::printf("%-44s %9.3f ms of %.0f ms of step pauses: share %5.3f  target %-8s %s\n", "1000-model catalogue load",
              large.load, pauses, large.load / pauses, share.wanted, share.outcome);
  return 0;
}
