/*
 * Turns a wizard position and the chosen model into a WizardStep value that the dialog carries
 * out. NextStepFrom and BackStepFrom switch on the target position (from plus or minus one), and
 * every step starts from ShowPage, which fills in the index, the page and the Back change. The
 * remaining functions map a start detection to a start position, an install result to the result
 * page's texts, and a device change to the port page's Next path. Nothing is kept between calls,
 * so each result depends only on the arguments and the text lookup.
 */
#include "wizard/WizardSteps.h"

#include "lang/TextIds.h"
#include "res/resource.h"

namespace {

// Captions that steps put into NextCaption or ExitCaption; a step that leaves either at 0 keeps
// the button's current text.
constexpr unsigned kNextCaption = IDS_NEXT;
constexpr unsigned kInstallCaption = IDS_INSTALL;
constexpr unsigned kExitCaption = IDS_EXIT;
constexpr unsigned kContinueCaption = IDS_CONTINUE;

// A label model gets the label settings page; any other model, including one with Chosen false,
// gets the receipt page.
WizardPage SettingsPageFor(const ModelChoice& model) {
  return model.Label ? WizardPage::LabelSettings : WizardPage::ReceiptSettings;
}

// Position 3 shows the several-printers page while the choice offered at start is still in effect,
// and the port page otherwise.
WizardPage PortStepPage(bool severalPrinters) {
  return severalPrinters ? WizardPage::SeveralPrinters : WizardPage::Port;
}

// Next and Exit stay Keep and both captions stay 0 unless the caller sets them. SeveralPrinters is
// passed through except on the printer page, where it is cleared, so from then on position 3 shows
// the port page.
WizardStep ShowPage(int index, WizardPage page, ButtonChange back, bool severalPrinters) {
  WizardStep step;
  step.PageIndex = index;
  step.Page = page;
  step.Back = back;
  step.SeveralPrinters = severalPrinters && page != WizardPage::Printer;
  return step;
}

}  // namespace

// For example, Next from 2 targets 3. With no model chosen, the step stays at `from` with the page
// unchanged and RefusedWithoutModel set, so the dialog can report it.
WizardStep NextStepFrom(int from, const ModelChoice& model, bool severalPrinters) {
  const int index = from + 1;
  switch (index) {
    case PositionUsbHint:
      // Back is disabled here because Back from 1 would target 0, which falls to the default case
      // and shows no page.
      return ShowPage(index, WizardPage::UsbHint, ButtonChange::Disable, severalPrinters);
    case PositionPrinter:
      return ShowPage(index, WizardPage::Printer, ButtonChange::Enable, severalPrinters);
    case PositionPort: {
      if (!model.Chosen) {
        WizardStep refused = ShowPage(from, WizardPage::Unchanged, ButtonChange::Keep, severalPrinters);
        refused.RefusedWithoutModel = true;
        return refused;
      }
      return ShowPage(index, PortStepPage(severalPrinters), ButtonChange::Enable, severalPrinters);
    }
    case PositionSettings: {
      // RefreshPage makes the settings page reload for the model chosen now, so a model changed on
      // the printer page gets its own settings.
      WizardStep step = ShowPage(index, SettingsPageFor(model), ButtonChange::Enable, severalPrinters);
      step.RefreshPage = true;
      return step;
    }
    case PositionSummary: {
      WizardStep step = ShowPage(index, WizardPage::Summary, ButtonChange::Keep, severalPrinters);
      step.SavesSettings = true;
      step.NextCaption = kInstallCaption;
      return step;
    }
    case PositionInstalling: {
      // The summary page stays visible while installing, and all three buttons are disabled.
      WizardStep step = ShowPage(index, WizardPage::Unchanged, ButtonChange::Disable, severalPrinters);
      step.Next = ButtonChange::Disable;
      // Ending the program under a running installation would leave the
      // spooler half done.
      step.Exit = ButtonChange::Disable;
      step.StartsInstall = true;
      return step;
    }
    case PositionResult: {
      WizardStep step = ShowPage(index, WizardPage::Result, ButtonChange::Keep, severalPrinters);
      // Continue leads to position 8, which starts again at the printer page.
      step.NextCaption = kContinueCaption;
      step.ExitCaption = kExitCaption;
      return step;
    }
    case PositionFurtherPrinter:
      // A further printer: start over at the printer page.
      return ShowPage(PositionPrinter, WizardPage::Printer, ButtonChange::Enable, severalPrinters);
    default:
      // Any other target, such as 0 or anything above 8, only moves PageIndex and shows no new
      // page.
      return ShowPage(index, WizardPage::Unchanged, ButtonChange::Keep, severalPrinters);
  }
}

WizardStep BackStepFrom(int from, const ModelChoice& model, bool severalPrinters) {
  const int index = from - 1;
  switch (index) {
    case PositionUsbHint:
      return ShowPage(index, WizardPage::UsbHint, ButtonChange::Disable, severalPrinters);
    case PositionPrinter: {
      // Back is already enabled at this position, so it is kept.
      WizardStep step = ShowPage(index, WizardPage::Printer, ButtonChange::Keep, severalPrinters);
      step.RefreshPage = true;
      return step;
    }
    case PositionPort: {
      WizardStep step = ShowPage(index, PortStepPage(severalPrinters), ButtonChange::Keep, severalPrinters);
      step.RefreshPage = true;
      return step;
    }
    case PositionSettings:
    case PositionInstalling: {
      // From the result page back to the settings, to change them and try again.
      WizardStep step = ShowPage(PositionSettings, SettingsPageFor(model), ButtonChange::Enable, severalPrinters);
      // Next read Install on the summary page or Continue on the result page, so its caption goes
      // back to Next.
      step.NextCaption = kNextCaption;
      return step;
    }
    default:
      // For example, Back from 1 targets 0 and shows no page.
      return ShowPage(index, WizardPage::Unchanged, ButtonChange::Keep, severalPrinters);
  }
}

// This holds only when leaving position 3 while the several-printers page is shown there.
bool AppliesSeveralPrintersChoice(int from, bool severalPrinters) { return from == PositionPort && severalPrinters; }

// For example, 3 makes step 3 bold, while 0, 6, 7 and 8 make no entry bold.
int BoldStepAt(int pageIndex) { return pageIndex >= PositionUsbHint && pageIndex <= PositionSummary ? pageIndex : 0; }

// With 1, the wizard opens at 3 and runs one Next, which leads to the settings page for the
// detected model. With 2 or more, it stays at 3 on the several-printers page. With -1 or 0, it
// runs one Next from 0, which is the USB hint page.
StartPosition StartPositionFor(int detectResult) {
  if (detectResult == 1) return {PositionPort, true, false};
  if (detectResult >= 2) return {PositionPort, false, true};
  return {PositionStart, true, false};
}

// Step numbers 0 to 6 have names; any other number returns 0, and the result text then leaves the
// name out.
unsigned StepNameString(std::int64_t installStep) {
  switch (installStep) {
    case 0: return IDS_STEP_NAME_TAKEN;
    case 1: return IDS_STEP_MONITOR_FILES;
    case 2: return IDS_STEP_MONITOR;
    case 3: return IDS_STEP_DRIVER_FILES;
    case 4: return IDS_STEP_DRIVER;
    case 5: return IDS_STEP_QUEUE;
    case 6: return IDS_STEP_NAME_IN_USE;
    default: return 0;
  }
}

// Example: errorCode 5 at step 4 gives the failure title, then "[ 5 ", the driver step's name and
// " ]", then a blank line and the closing text. A negative code keeps its minus sign. Success is 1
// only when errorCode is 0.
InstallResultText DescribeInstallResult(std::int32_t errorCode, std::int64_t installStep,
                                        const TextLookup& text) {
  const std::wstring closing = L"\r\n\r\n" + text(IDS_RESULT_CLOSING);
  if (errorCode == 0) return {text(IDS_RESULT_SUCCESS_TITLE), text(IDS_RESULT_SUCCESS_TEXT) + closing, 1};
  const unsigned stepName = StepNameString(installStep);
  const std::wstring failed = text(IDS_RESULT_FAILURE_TITLE);
  return {failed,
          failed + L" [ " + std::to_wstring(errorCode) + L" " + (stepName ? text(stepName) : L"") + L" ]" +
              closing,
          0};
}

// Only the installing position ignores device changes; at the result position they are handled
// again.
bool DeviceChangeIgnoredAt(int pageIndex) { return pageIndex == PositionInstalling; }

WizardStep DeviceChangeStepFor(const ModelChoice& model) {
  // This reuses Next from the port position with several printers off. It leads to the model's
  // settings page with RefreshPage set, or it is refused when no model is chosen.
  WizardStep step = NextStepFrom(PositionPort, model, false);
  // The button may read Install or Continue at that moment, so the caption is reset.
  step.NextCaption = kNextCaption;
  return step;
}

std::wstring VersionText(const std::wstring& version) { return L"VERSION: " + version; }

unsigned BannerBitmapFor(int copyright) { return copyright != 0 ? IDB_BANNER_TITLE : IDB_BANNER_DARK; }
