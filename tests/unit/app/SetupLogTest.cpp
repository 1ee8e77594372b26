// The installation log's line format and file naming, and what the
// unattended run writes about its choices.
#include <gtest/gtest.h>

#include "app/SetupLog.h"
#include "app/UnattendedChoice.h"

TEST(SetupLog, LinesCarryTimePidAndOneLineOfMessage) {
  const LogTime time{2026, 3, 7, 9, 5, 4, 32};
  // The fields run from year to milliseconds: 32 ms is padded to ".032", and the line ends in
  // CRLF.
  EXPECT_EQ(FormatLogLine(time, 4242, L"Exit code 2"), L"2026-03-07 09:05:04.032 [4242] Exit code 2\r\n");
  // A message with line breaks (a system text, a queue name) stays one line.
  EXPECT_EQ(FormatLogLine(time, 7, L"a\r\nb\nc"), L"2026-03-07 09:05:04.032 [7] a  b c\r\n");
  EXPECT_EQ(FormatLogLine(time, 7, L"Port: USB001 (\u6253\u5370)"),
            L"2026-03-07 09:05:04.032 [7] Port: USB001 (\u6253\u5370)\r\n");
  EXPECT_EQ(StartedMessage(LR"("C:\p\Setup.exe" -T P)"), LR"(Setup started: "C:\p\Setup.exe" -T P)");
  EXPECT_EQ(ExitMessage(3), L"Exit code 3");
}

TEST(SetupLog, PathAndRotation) {
  // An empty first argument puts the default name in the temporary folder, whether or not that
  // folder ends in a backslash.
  EXPECT_EQ(LogFilePath(L"", LR"(C:\Temp\)"), LR"(C:\Temp\TessalySetup.log)");
  EXPECT_EQ(LogFilePath(L"", LR"(C:\Temp)"), LR"(C:\Temp\TessalySetup.log)");
  // A given path is used as it stands.
  EXPECT_EQ(LogFilePath(LR"(D:\logs\pc7.log)", LR"(C:\Temp\)"), LR"(D:\logs\pc7.log)");
  EXPECT_EQ(RotatedLogPath(LR"(C:\Temp\TessalySetup.log)"), LR"(C:\Temp\TessalySetup.log.1)");
  // Rotation starts only above kLogRotateBytes; a file of exactly that size is kept.
  EXPECT_FALSE(LogNeedsRotation(kLogRotateBytes));
  EXPECT_TRUE(LogNeedsRotation(kLogRotateBytes + 1));
}

TEST(UnattendedChoice, EmptyOrOverlongOptionsAreRefused) {
  CommandLineOptions options;
  options.Model = L"Tessaly T80";
  options.Name = L"Front desk";
  // An empty refusal means the options are accepted.
  EXPECT_EQ(OptionsRefusal(options), L"");
  CommandLineOptions noModel = options, noName = options, tooLong = options;
  noModel.Model.clear();
  noName.Name.clear();
  tooLong.ValueTooLong = true;
  // A missing model, a missing name or an overlong value each gives a non-empty refusal.
  for (const CommandLineOptions* refused : {&noModel, &noName, &tooLong}) EXPECT_NE(OptionsRefusal(*refused), L"");
}

TEST(UnattendedChoice, ThePortAndHowItWasFound) {
  // none keeps the Detection defaults, which report that no USB printer was found.
  Detection none;
  Detection silent;
  silent.Result = 0;
  Detection one;
  one.Result = 1;
  one.Printers = {{L"USB001", L"TM80"}};
  Detection two;
  two.Result = 2;
  two.Printers = {{L"USB001", L"TM80"}, {L"USB002", L"T58"}};
  struct Case { PortChoice choice; const wchar_t* message; };
  // Only an option port or a single detected printer yields a port. COM1: is the fallback when no
  // USB printer is found.
  const Case cases[] = {
      {PortFromOption(L"LPT1:"), L"Port: LPT1: (given with -P)"},
      {PortFromDetection(none), L"Port: COM1: (fallback: no USB printer found)"},
      {PortFromDetection(one), L"Port: USB001 (detected printer, reply \"TM80\")"},
      {PortFromDetection(silent), L"Port: none (a USB printer did not answer; name the port with -P)"},
      {PortFromDetection(two), L"Port: none (2 USB printers found: USB001 \"TM80\" USB002 \"T58\"; name one with -P)"},
  };
  for (const Case& c : cases) EXPECT_EQ(PortMessage(c.choice), c.message);
  // The wizard logs what detection found.
  EXPECT_EQ(DetectionMessage(none), L"USB detection: no USB printer found");
  EXPECT_EQ(DetectionMessage(silent), L"USB detection: a USB printer did not answer");
  // Printers are listed as port and quoted reply, separated by spaces.
  EXPECT_EQ(DetectionMessage(two), L"USB detection: USB001 \"TM80\" USB002 \"T58\"");
  // No port for a silent printer or several: nothing may be installed.
  EXPECT_EQ(PortFromDetection(silent).Port, L"");
  EXPECT_EQ(PortFromDetection(two).Port, L"");
}
