/*
 * Checks how a setup run and a queue removal are turned into a success flag and a user-facing
 * message. FailedStep picks the last step-failure line out of a setup log. JudgeSetupExit combines
 * the exit code with that line, and JudgeQueueRemoval reads the remover's exit code and output.
 */
#include "ActionOutcome.h"

#include <gtest/gtest.h>

namespace {

// Only the queue name and the model appear in the expected messages.
const PrinterProperties kPrinter{L"P", L"Tessaly T80", L"Front desk", L"COM2:"};

TEST(FailedStep, TakesTheMessageOfTheLastFailedStepLine) {
  const std::string log =
      "2026-12-15 13:00:00.001 [40] Setup started: Setup.exe -T P -D \"Tessaly T80\" -N \"Front desk\" -P COM2:\r\n"
      "2026-12-15 13:00:00.100 [40] Step 2 (monitor) failed: error 5: Access is denied.\r\n"
      "2026-12-15 13:00:00.200 [40] Step 3 (driver files) failed: error 3: The system cannot find the path "
      "specified.\r\n"
      "2026-12-15 13:00:00.300 [40] Exit code 2\r\n";
  // Both failures are logged; the later Step 3 line wins, returned without its time stamp, thread
  // tag and CRLF.
  EXPECT_EQ(FailedStep(log), "Step 3 (driver files) failed: error 3: The system cannot find the path specified.");
}

TEST(FailedStep, IgnoresLinesThatOnlyLookLikeIt) {
  // A step text inside the quoted command line, a step that succeeded and an unstamped line all
  // fail the pattern, so the result is empty.
  const std::string log =
      "2026-12-15 13:00:00.001 [40] Setup started: Setup.exe -N \"Step 1 (x) failed: y\"\r\n"
      "2026-12-15 13:00:00.100 [40] Step 4 (queue) succeeded\r\n"
      "Step 5 (no stamp) failed: error 1: x\r\n"
      "2026-12-15 13:00:00.300 [40] Exit code 3";  // the last line may lack its end
  EXPECT_EQ(FailedStep(log), "");
  EXPECT_EQ(FailedStep(""), "");
  // A line without CR, and one at the very end without any line end, count.
  EXPECT_EQ(FailedStep("t [1] Step 1 (queue name) failed: error 1801: x\nt [1] Step 6 (queue) failed: error 87: y"),
            "Step 6 (queue) failed: error 87: y");
}

// Exit code 3 alone succeeds. Code 2 uses the failed step when there is one, 0 means the model was
// not found for the type, and any other code, even a negative one, is quoted as it is.
TEST(SetupExit, ThreeIsSuccessAndEveryOtherCodeFailsWithItsReason) {
  const std::wstring step = L"Step 3 (driver files) failed: error 5: Access is denied.";
  struct Case {
    long code;
    std::wstring failedStep;
    bool succeeded;
    std::wstring message;
  } cases[] = {
      {3, L"", true, L"Printer \"Front desk\" installed (Tessaly T80)"},
      {2, step, false, L"Printer \"Front desk\" was not installed: " + step},
      {2, L"", false,
       L"Printer \"Front desk\" was not installed: Setup.exe reported a failed step but its log names none"},
      {0, L"", false,
       L"Printer \"Front desk\" was not installed: no such model \"Tessaly T80\" among the printers of type \"P\""},
      {1, L"", false, L"Printer \"Front desk\" was not installed: Setup.exe ended with exit code 1"},
      {-1073741819, L"", false,
       L"Printer \"Front desk\" was not installed: Setup.exe ended with exit code -1073741819"},
  };
  for (const Case& c : cases) {
    const ActionOutcome outcome = JudgeSetupExit(c.code, kPrinter, c.failedStep);
    EXPECT_EQ(outcome.Succeeded, c.succeeded) << c.code;
    EXPECT_EQ(outcome.Message, c.message);
  }
}

TEST(QueueRemoval, AQueueAlreadyGoneIsNoFailureButARefusalIs) {
  EXPECT_EQ(JudgeQueueRemoval(0, L"Front desk", L"Queue 'Front desk' removed\r\n").Message,
            L"Printer \"Front desk\" removed: Queue 'Front desk' removed");
  EXPECT_TRUE(JudgeQueueRemoval(0, L"Front desk", L"").Succeeded);
  // Exit code 3 means the queue no longer existed and counts as success. Code 2 is a refusal whose
  // output, without its line end, becomes the reason.
  const ActionOutcome gone = JudgeQueueRemoval(3, L"Front desk", L"no queue named 'Front desk'\r\n");
  EXPECT_TRUE(gone.Succeeded);
  EXPECT_EQ(gone.Message, L"Printer \"Front desk\" was already gone");
  const ActionOutcome refused =
      JudgeQueueRemoval(2, L"Front desk", L"the spooler did not remove 'Front desk': Access is denied.\r\n");
  EXPECT_FALSE(refused.Succeeded);
  EXPECT_EQ(refused.Message,
            L"Printer \"Front desk\" was not removed: the spooler did not remove 'Front desk': Access is denied.");
  // Output of only whitespace gives no reason, so the message falls back to the exit code.
  EXPECT_EQ(JudgeQueueRemoval(-1, L"Front desk", L" \r\n").Message,
            L"Printer \"Front desk\" was not removed: tessaly-port.exe ended with exit code -1");
}

}  // namespace
