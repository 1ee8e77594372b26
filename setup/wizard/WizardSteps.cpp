#include "wizard/WizardSteps.h"

namespace {

constexpr unsigned kNextCaption = 105;
constexpr unsigned kInstallCaption = 106;
constexpr unsigned kExitCaption = 127;
constexpr unsigned kContinueCaption = 134;

WizardPage SettingsPageFor(const ModelChoice& model) {
  return model.Label ? WizardPage::LabelSettings : WizardPage::ReceiptSettings;
}

WizardPage PortStepPage(bool severalPrinters) {
  return severalPrinters ? WizardPage::SeveralPrinters : WizardPage::Port;
}

WizardStep ShowPage(int index, WizardPage page, ButtonChange back, bool severalPrinters) {
  WizardStep step;
  step.PageIndex = index;
  step.Page = page;
  step.Back = back;
  step.SeveralPrinters = severalPrinters && page != WizardPage::Printer;
  return step;
}

}  // namespace

WizardStep NextStepFrom(int from, const ModelChoice& model, bool severalPrinters) {
  const int index = from + 1;
  switch (index) {
    case PositionUsbHint:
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
      step.NextCaption = kContinueCaption;
      step.ExitCaption = kExitCaption;
      return step;
    }
    case PositionFurtherPrinter:
      // A further printer: start over at the printer page.
      return ShowPage(PositionPrinter, WizardPage::Printer, ButtonChange::Enable, severalPrinters);
    default:
      return ShowPage(index, WizardPage::Unchanged, ButtonChange::Keep, severalPrinters);
  }
}

WizardStep BackStepFrom(int from, const ModelChoice& model, bool severalPrinters) {
  const int index = from - 1;
  switch (index) {
    case PositionUsbHint:
      return ShowPage(index, WizardPage::UsbHint, ButtonChange::Disable, severalPrinters);
    case PositionPrinter: {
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
      step.NextCaption = kNextCaption;
      return step;
    }
    default:
      return ShowPage(index, WizardPage::Unchanged, ButtonChange::Keep, severalPrinters);
  }
}

bool AppliesSeveralPrintersChoice(int from, bool severalPrinters) { return from == PositionPort && severalPrinters; }

int BoldStepAt(int pageIndex) { return pageIndex >= PositionUsbHint && pageIndex <= PositionSummary ? pageIndex : 0; }

StartPosition StartPositionFor(int detectResult) {
  if (detectResult == 1) return {PositionPort, true, false};
  if (detectResult >= 2) return {PositionPort, false, true};
  return {PositionStart, true, false};
}

unsigned StepNameString(std::int64_t installStep) {
  switch (installStep) {
    case 0: return 110;
    case 1: return 112;
    case 2: return 113;
    case 3: return 114;
    case 4: return 115;
    case 5: return 116;
    case 6: return 111;
    default: return 0;
  }
}

InstallResultText DescribeInstallResult(std::int32_t errorCode, std::int64_t installStep,
                                        const TextLookup& text) {
  const std::wstring closing = L"\r\n\r\n" + text(128);
  if (errorCode == 0) return {text(107), text(109) + closing, 1};
  const unsigned stepName = StepNameString(installStep);
  const std::wstring failed = text(108);
  return {failed,
          failed + L" [ " + std::to_wstring(errorCode) + L" " + (stepName ? text(stepName) : L"") + L" ]" +
              closing,
          0};
}

bool DeviceChangeIgnoredAt(int pageIndex) { return pageIndex == PositionInstalling; }

WizardStep DeviceChangeStepFor(const ModelChoice& model) {
  WizardStep step = NextStepFrom(PositionPort, model, false);
  step.NextCaption = kNextCaption;
  return step;
}

std::wstring VersionText(const std::wstring& version) { return L"VERSION: " + version; }

unsigned BannerBitmapFor(int copyright) { return copyright != 0 ? 142 : 139; }
