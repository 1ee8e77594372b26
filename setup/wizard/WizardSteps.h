#pragma once
// The main dialog's decisions: which page each wizard position shows, what
// happens to the buttons on the way, the result page's texts and what a
// device change does. The dialog only carries them out.
#include <cstdint>
#include <functional>
#include <string>

#include "lang/TextIds.h"

// The wizard's positions (the main dialog's PageIndex). Next from the result
// page arrives at PositionFurtherPrinter, which goes on at the printer page.
enum WizardPosition : int {
  PositionStart = 0,
  PositionUsbHint = 1,
  PositionPrinter = 2,
  PositionPort = 3,
  PositionSettings = 4,
  PositionSummary = 5,
  PositionInstalling = 6,
  PositionResult = 7,
  PositionFurtherPrinter = 8,
};

enum class WizardPage {
  Unchanged,  // the shown page stays; the others stay hidden
  UsbHint,
  Printer,
  Port,
  SeveralPrinters,
  ReceiptSettings,
  LabelSettings,
  Summary,
  Result,
};

enum class ButtonChange { Keep, Enable, Disable };

// What the dialog knows of the chosen model when it moves.
struct ModelChoice {
  bool Chosen = false;  // CurrentModel is set
  bool Label = false;
};

struct WizardStep {
  int PageIndex = 0;  // the position after the step
  WizardPage Page = WizardPage::Unchanged;
  // The page starts afresh (the settings pages from the file or their
  // defaults) rather than as it was left.
  bool RefreshPage = false;
  ButtonChange Back = ButtonChange::Keep;
  ButtonChange Next = ButtonChange::Keep;
  ButtonChange Exit = ButtonChange::Keep;
  unsigned NextCaption = 0;  // language string number, 0 keeps the caption
  unsigned ExitCaption = 0;
  // Check (label) and save the settings page before the summary is shown.
  bool SavesSettings = false;
  bool StartsInstall = false;
  // No model to go on with: the wizard stays on the printer page and says so.
  bool RefusedWithoutModel = false;
  // Position 3 still shows the several-printers page after the step; once the
  // user is back on the printer page the port page takes its place.
  bool SeveralPrinters = false;

  bool operator==(const WizardStep&) const = default;
};

// Next from position `from`. severalPrinters: position 3 is the
// several-printers page offered at start rather than the port page.
WizardStep NextStepFrom(int from, const ModelChoice& model, bool severalPrinters);
// Back from position `from`.
WizardStep BackStepFrom(int from, const ModelChoice& model, bool severalPrinters);
// Next from here first applies the printer chosen on the several-printers
// page, so that the settings that follow are those of its model.
bool AppliesSeveralPrintersChoice(int from, bool severalPrinters);

// The step list entry drawn in bold at a position: 1 to 5, 0 for none.
int BoldStepAt(int pageIndex);
// Language string numbers of the step list, entries 1 to 5.
inline constexpr unsigned kStepListStrings[5] = {IDS_STEP_CONNECT, IDS_STEP_PRINTER, IDS_STEP_PORT, IDS_STEP_SETTINGS,
                                                 IDS_STEP_INSTALL};

// Where the wizard opens after detection at start (-1 none, 0 silent, 1 one
// matched printer, n >= 2 several).
struct StartPosition {
  int PageIndex = 0;
  bool RunNext = false;         // then one Next step from PageIndex
  bool SeveralPrinters = false;  // show the several-printers page at PageIndex
  bool operator==(const StartPosition&) const = default;
};
StartPosition StartPositionFor(int detectResult);

// Language string naming the step an installation stopped at; 0 for none.
unsigned StepNameString(std::int64_t installStep);

struct InstallResultText {
  std::wstring Title;
  std::wstring Body;
  int Success = 0;
  bool operator==(const InstallResultText&) const = default;
};
// A language lookup: the text of a string number, empty when it is missing.
using TextLookup = std::function<std::wstring(unsigned)>;
// errorCode: 0 for a completed installation, else the code the worker sent
// (as the signed 32-bit number it is shown as).
InstallResultText DescribeInstallResult(std::int32_t errorCode, std::int64_t installStep,
                                        const TextLookup& text);

// While the installation runs (until its result is shown) a device change
// neither detects nor moves the wizard.
bool DeviceChangeIgnoredAt(int pageIndex);
// A device change found one printer: on to its settings page, on the port
// page's path, with the Next caption of an ordinary step.
WizardStep DeviceChangeStepFor(const ModelChoice& model);

// Text of the version control from drivers.ini's version value.
std::wstring VersionText(const std::wstring& version);
// Banner bitmap for pageconfig.dat's Copyright value: the one with the title
// or the dark one.
unsigned BannerBitmapFor(int copyright);
