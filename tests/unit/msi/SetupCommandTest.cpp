/*
 * Tests MakeSetupCommand, which turns four printer properties, in the order type, model, queue,
 * port, into an argument string for Setup.exe with options -T, -D, -N and -P. When a property
 * would be misread, it returns a Problem naming that property and leaves Arguments empty. Model
 * and queue are expected in quotes, while type and port go bare unless empty. The limits checked
 * are 63 characters for type and port and 255 for model and queue.
 */
#include "SetupCommand.h"

#include <gtest/gtest.h>

// Type P and port COM2: carry no spaces, so they need no quotes; model and queue are quoted
// because they may contain spaces.
TEST(SetupCommand, QuotesModelAndQueueAndLeavesThePortBare) {
  EXPECT_EQ(MakeSetupCommand({L"P", L"Tessaly T80", L"Front desk", L"COM2:"}).Arguments,
            L"-T P -D \"Tessaly T80\" -N \"Front desk\" -P COM2:");
}

TEST(SetupCommand, EmptyPortAndTypeAreWrittenAsEmptyQuotes) {
  // -P "" asks for USB detection; a bare empty value would swallow nothing and
  // leave Setup.exe with three options.
  EXPECT_EQ(MakeSetupCommand({L"", L"Tessaly T80", L"Front desk", L""}).Arguments,
            L"-T \"\" -D \"Tessaly T80\" -N \"Front desk\" -P \"\"");
}

TEST(SetupCommand, RefusesWhatSetupWouldMisreadNamingTheProperty) {
  // Strings exactly at each limit; every length case below adds one character to one of them.
  const std::wstring room63(63, L'x'), room255(255, L'y');
  EXPECT_TRUE(MakeSetupCommand({room63, room255, room255, room63}).Problem.empty());
  struct Case {
    PrinterProperties printer;
    const wchar_t* problem;
  } cases[] = {
      {{L"P", L"", L"Front desk", L""}, L"QUEUE_NAME is set but PRINTER_MODEL is empty"},
      {{L"P", L"Tessaly T80", L"", L""}, L"PRINTER_MODEL is set but QUEUE_NAME is empty"},
      {{L"P", L"Tessaly \"T80\"", L"Front desk", L""}, L"PRINTER_MODEL must not contain a double quote"},
      {{L"P", L"Tessaly T80", L"Front \"desk", L""}, L"QUEUE_NAME must not contain a double quote"},
      {{L"P L", L"Tessaly T80", L"Front desk", L""}, L"PRINTER_TYPE must not contain a space"},
      {{L"P", L"Tessaly T80", L"Front desk", L"COM2: 9600"}, L"PORT must not contain a space"},
      {{room63 + L"x", L"Tessaly T80", L"Front desk", L""}, L"PRINTER_TYPE is longer than 63 characters"},
      {{L"P", room255 + L"y", L"Front desk", L""}, L"PRINTER_MODEL is longer than 255 characters"},
      {{L"P", L"Tessaly T80", room255 + L"y", L""}, L"QUEUE_NAME is longer than 255 characters"},
      {{L"P", L"Tessaly T80", L"Front desk", room63 + L"x"}, L"PORT is longer than 63 characters"},
  };
  // A refused printer must give both the expected message and no arguments at all.
  for (const Case& c : cases) {
    const SetupCommand command = MakeSetupCommand(c.printer);
    EXPECT_EQ(command.Problem, c.problem);
    EXPECT_TRUE(command.Arguments.empty()) << c.problem;
  }
}
