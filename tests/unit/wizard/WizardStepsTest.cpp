/*
 * Tests the wizard's step table as pure functions. NextStepFrom and BackStepFrom take a page
 * position, the kind of model chosen and whether several printers were detected. From these they
 * give the target position, the page to show, how each of the Back, Next and Exit buttons changes,
 * the captions to set, and flags for side effects. Further helpers cover the bold step, the start
 * position after detection, step names, result texts and when device changes are ignored.
 * Captions, names and bitmaps are compared only as raw numbers.
 */
#include "wizard/WizardSteps.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using B = ButtonChange;
using P = WizardPage;

// The first flag marks that a model is chosen and the second that it is a label model: kLabel
// leads to LabelSettings, kReceipt to ReceiptSettings, and kNoModel is refused on the printer
// page.
const ModelChoice kReceipt{true, false};
const ModelChoice kLabel{true, true};
const ModelChoice kNoModel{false, false};

// One expected transition: the position left, the inputs, and every WizardStep field the table
// should return for them.
struct StepRow {
  int from;
  ModelChoice model;
  bool several;
  int index;
  P page;
  B back, next, exit;
  unsigned nextCaption, exitCaption;
};

// Traces each check with the starting position so a failing row can be told apart; the flags such
// as StartsInstall are checked in their own tests.
void ExpectStep(const WizardStep& step, const StepRow& row) {
  SCOPED_TRACE("from " + std::to_string(row.from));
  EXPECT_EQ(step.PageIndex, row.index);
  EXPECT_EQ(step.Page, row.page);
  EXPECT_EQ(step.Back, row.back);
  EXPECT_EQ(step.Next, row.next);
  EXPECT_EQ(step.Exit, row.exit);
  EXPECT_EQ(step.NextCaption, row.nextCaption);
  EXPECT_EQ(step.ExitCaption, row.exitCaption);
}

// Next walks positions 0 to 7 with two branch points: at 2 the several flag swaps Port for
// SeveralPrinters, and at 3 a label model gives LabelSettings. Leaving 5 disables all three
// buttons and shows no new page. From 7, the result, Next returns to 2, the printer page, and does
// not go on to 8.
TEST(WizardSteps, NextMovesThroughEveryPositionAndStartsOverAfterTheResult) {
  const StepRow rows[] = {
      {0, kReceipt, false, 1, P::UsbHint, B::Disable, B::Keep, B::Keep, 0, 0},
      {1, kReceipt, false, 2, P::Printer, B::Enable, B::Keep, B::Keep, 0, 0},
      {2, kReceipt, false, 3, P::Port, B::Enable, B::Keep, B::Keep, 0, 0},
      {2, kReceipt, true, 3, P::SeveralPrinters, B::Enable, B::Keep, B::Keep, 0, 0},
      {3, kReceipt, false, 4, P::ReceiptSettings, B::Enable, B::Keep, B::Keep, 0, 0},
      {3, kLabel, false, 4, P::LabelSettings, B::Enable, B::Keep, B::Keep, 0, 0},
      {4, kReceipt, false, 5, P::Summary, B::Keep, B::Keep, B::Keep, 106, 0},
      {5, kReceipt, false, 6, P::Unchanged, B::Disable, B::Disable, B::Disable, 0, 0},
      {6, kReceipt, false, 7, P::Result, B::Keep, B::Keep, B::Keep, 134, 127},
      {7, kReceipt, false, 2, P::Printer, B::Enable, B::Keep, B::Keep, 0, 0},
      // No position lies beyond: no page is shown and no button changes.
      {8, kReceipt, false, 9, P::Unchanged, B::Keep, B::Keep, B::Keep, 0, 0},
  };
  for (const StepRow& row : rows) ExpectStep(NextStepFrom(row.from, row.model, row.several), row);
}

// Each side effect belongs to exactly one starting position: leaving 5 starts the worker, leaving
// 4 saves settings, and leaving 3 refreshes the page.
TEST(WizardSteps, OnlyTheInstallStepStartsTheWorkerAndOnlyTheSummarySavesSettings) {
  for (int from = 0; from <= 7; ++from) {
    const WizardStep step = NextStepFrom(from, kLabel, false);
    EXPECT_EQ(step.StartsInstall, from == 5) << from;
    EXPECT_EQ(step.SavesSettings, from == 4) << from;
    EXPECT_EQ(step.RefreshPage, from == 3) << from;
  }
}

// Back steps one page down and keeps the same branch choices. From the result at 7 it goes
// straight to 4, the settings page that matches the model, and passes over the install positions.
// Landing on settings sets Next's caption to 105. From 1 nothing lies earlier, so index 0 comes
// back with no change.
TEST(WizardSteps, BackReturnsToEachPageAndFromTheResultToTheSettings) {
  const StepRow rows[] = {
      {2, kReceipt, false, 1, P::UsbHint, B::Disable, B::Keep, B::Keep, 0, 0},
      {3, kReceipt, false, 2, P::Printer, B::Keep, B::Keep, B::Keep, 0, 0},
      {4, kReceipt, false, 3, P::Port, B::Keep, B::Keep, B::Keep, 0, 0},
      {4, kReceipt, true, 3, P::SeveralPrinters, B::Keep, B::Keep, B::Keep, 0, 0},
      {5, kReceipt, false, 4, P::ReceiptSettings, B::Enable, B::Keep, B::Keep, 105, 0},
      {5, kLabel, false, 4, P::LabelSettings, B::Enable, B::Keep, B::Keep, 105, 0},
      {7, kLabel, false, 4, P::LabelSettings, B::Enable, B::Keep, B::Keep, 105, 0},
      {7, kReceipt, false, 4, P::ReceiptSettings, B::Enable, B::Keep, B::Keep, 105, 0},
      {1, kReceipt, false, 0, P::Unchanged, B::Keep, B::Keep, B::Keep, 0, 0},
  };
  for (const StepRow& row : rows) ExpectStep(BackStepFrom(row.from, row.model, row.several), row);
  // Going back to the printer or port page refreshes it; going back from the summary to the
  // settings page does not.
  EXPECT_TRUE(BackStepFrom(3, kReceipt, false).RefreshPage);
  EXPECT_TRUE(BackStepFrom(4, kReceipt, false).RefreshPage);
  EXPECT_FALSE(BackStepFrom(5, kReceipt, false).RefreshPage);
}

// Without a model, Next from the printer page is refused and the position stays at 2. The refusal
// applies only there: not from position 1, and not when a model is chosen.
TEST(WizardSteps, WithoutAModelNextStaysOnThePrinterPage) {
  const WizardStep step = NextStepFrom(2, kNoModel, false);
  EXPECT_TRUE(step.RefusedWithoutModel);
  EXPECT_EQ(step.PageIndex, 2);
  EXPECT_EQ(step.Page, P::Unchanged);
  EXPECT_FALSE(NextStepFrom(2, kReceipt, false).RefusedWithoutModel);
  EXPECT_FALSE(NextStepFrom(1, kNoModel, false).RefusedWithoutModel);
}

// With several printers the flag is set by Next from 2 or 3 and by Back from 4, but not by steps
// that land on 2. AppliesSeveralPrintersChoice holds only at position 3 with the flag set.
TEST(WizardSteps, TheSeveralPrintersPageGivesWayToThePortPageOnceThePrinterPageIsShown) {
  EXPECT_TRUE(NextStepFrom(2, kReceipt, true).SeveralPrinters);
  EXPECT_TRUE(NextStepFrom(3, kReceipt, true).SeveralPrinters);
  EXPECT_TRUE(BackStepFrom(4, kReceipt, true).SeveralPrinters);
  EXPECT_FALSE(BackStepFrom(3, kReceipt, true).SeveralPrinters);
  EXPECT_FALSE(NextStepFrom(7, kReceipt, true).SeveralPrinters);
  EXPECT_FALSE(NextStepFrom(1, kReceipt, true).SeveralPrinters);
  EXPECT_TRUE(AppliesSeveralPrintersChoice(3, true));
  EXPECT_FALSE(AppliesSeveralPrintersChoice(3, false));
  EXPECT_FALSE(AppliesSeveralPrintersChoice(4, true));
}

// Positions 0 to 5 bold the step of the same number. Positions 6, 7 and 8 give 0, the same value
// as the first step.
TEST(WizardSteps, BoldStepFollowsThePositionAndNoneWhileInstallingOrOnTheResult) {
  const int expected[] = {0, 1, 2, 3, 4, 5, 0, 0, 0};
  for (int index = 0; index <= 8; ++index) EXPECT_EQ(BoldStepAt(index), expected[index]) << index;
}

// No detected printers (-1 or 0) starts at 0. One printer starts at 3 with the first flag; two or
// more start at 3 with the second flag instead.
TEST(WizardSteps, StartPositionFromDetection) {
  EXPECT_EQ(StartPositionFor(-1), (StartPosition{0, true, false}));
  EXPECT_EQ(StartPositionFor(0), (StartPosition{0, true, false}));
  EXPECT_EQ(StartPositionFor(1), (StartPosition{3, true, false}));
  EXPECT_EQ(StartPositionFor(2), (StartPosition{3, false, true}));
  EXPECT_EQ(StartPositionFor(5), (StartPosition{3, false, true}));
}

// Steps 0 to 6 map to string ids, and 7 and -1 give 0.
TEST(WizardSteps, StepNames) {
  const std::map<std::int64_t, unsigned> names = {{0, 110}, {1, 112}, {2, 113}, {3, 114}, {4, 115},
                                                 {5, 116}, {6, 111}, {7, 0},   {-1, 0}};
  for (const auto& [step, name] : names) EXPECT_EQ(StepNameString(step), name) << step;
}

// Renders each id as <id> so the tests can see which strings were used; id 113 gives an empty text
// to test a blank step name.
std::wstring FakeText(unsigned id) { return id == 113 ? L"" : L"<" + std::to_wstring(id) + L">"; }

// Code 0 gives texts 107 and 109 and a flag of 1. Any other code gives 108, then the code and the
// step name in brackets. Step 2's name, 113, is empty, so only two spaces remain; step 9 has no
// name at all. Every detail ends with a blank line and 128.
TEST(WizardSteps, ResultTexts) {
  struct Row {
    std::int32_t code;
    std::int64_t step;
    InstallResultText expected;
  };
  const Row rows[] = {
      {0, 6, {L"<107>", L"<109>\r\n\r\n<128>", 1}},
      {-1, 6, {L"<108>", L"<108> [ -1 <111> ]\r\n\r\n<128>", 0}},
      {1802, 0, {L"<108>", L"<108> [ 1802 <110> ]\r\n\r\n<128>", 0}},
      {5, 2, {L"<108>", L"<108> [ 5  ]\r\n\r\n<128>", 0}},  // a missing step name is blank
      {-2147024891, 9, {L"<108>", L"<108> [ -2147024891  ]\r\n\r\n<128>", 0}},
  };
  for (const Row& row : rows) EXPECT_EQ(DescribeInstallResult(row.code, row.step, FakeText), row.expected);
}

// Only position 6, where installation runs, ignores device changes.
TEST(WizardSteps, DeviceChangesWaitForTheRunningInstallation) {
  for (int index = 0; index <= 7; ++index) EXPECT_EQ(DeviceChangeIgnoredAt(index), index == 6) << index;
}

// A device change jumps to position 4, the settings page that matches the model, and refreshes it.
// Back is enabled, Next's caption is set back to 105, and the several-printers flag is cleared.
TEST(WizardSteps, DeviceChangeJumpsToTheSettingsWithAnOrdinaryNextCaption) {
  const WizardStep label = DeviceChangeStepFor(kLabel);
  EXPECT_EQ(label.PageIndex, 4);
  EXPECT_EQ(label.Page, P::LabelSettings);
  EXPECT_TRUE(label.RefreshPage);
  EXPECT_EQ(label.Back, B::Enable);
  EXPECT_EQ(label.NextCaption, 105u);  // not "Install" or "Continue" left from before
  EXPECT_FALSE(label.SeveralPrinters);
  EXPECT_EQ(DeviceChangeStepFor(kReceipt).Page, P::ReceiptSettings);
}

// VersionText adds its prefix even to an empty version. BannerBitmapFor gives 139 for 0 and 142
// for any other value, negative included.
TEST(WizardSteps, VersionAndBanner) {
  EXPECT_EQ(VersionText(L"1.0.0"), L"VERSION: 1.0.0");
  EXPECT_EQ(VersionText(L""), L"VERSION: ");
  EXPECT_EQ(BannerBitmapFor(0), 139u);
  EXPECT_EQ(BannerBitmapFor(1), 142u);
  EXPECT_EQ(BannerBitmapFor(-3), 142u);
}

}  // namespace
