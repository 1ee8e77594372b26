/*
 * Drives ParseCommandLine through tables of command lines. For each line it checks whether exactly
 * four options were counted, what landed in Type, Model, Name and Port, and that no value was
 * flagged as too long. Other tables cover the length limits (63 for -T and -P, 255 for -D and -N),
 * whether -P was present, how the argument text is found after the program name, and which group a
 * -T value selects. Options wraps one parse, so each case starts from a fresh CommandLineOptions.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/CommandLine.h"
#include "app/UnattendedChoice.h"

namespace {

struct Options {
  CommandLineOptions parsed;
  bool Parse(const std::wstring& text) {
    parsed = ParseCommandLine(text.c_str());
    return parsed.FourOptions;
  }
};

// Used only to label failures. The test text is ASCII apart from the values checked.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace

TEST(CommandLine, StateMachine) {
  struct Case {
    std::wstring text;
    bool four;
    std::wstring type, model, name, port;
  };
  // FourOptions is true only when exactly four dash options are counted, whatever their letters.
  // Five (-P given twice, or a trailing lone "-") gives false, as do three. "-X abc" with -D, -N
  // and -P also makes four.
  const Case cases[] = {
      {LR"(-T P -D "Thermal 80" -N "Front desk" -P USB001)", true, L"P", L"Thermal 80", L"Front desk", L"USB001"},
      // The space opens the value and the quote closes it at once.
      {LR"(-T "P" -D "m" -N "n" -P x)", true, L"", L"m", L"n", L"x"},
      {LR"(-T"P" -D "m" -N "n" -P x)", true, L"P", L"m", L"n", L"x"},
      // -D without quotes takes the next quoted text; -N inside it is not counted.
      {LR"(-T P -D Printer -N "Queue" -P USB001)", false, L"P", L"Queue", L"", L"USB001"},
      {LR"(-D    "Spaced  name" -N "q" -T PL -P LPT1:)", true, L"PL", L"Spaced  name", L"q", L"LPT1:"},
      // Lower-case letters count but fill nothing.
      {LR"(-t P -D "m" -N "n" -P x)", true, L"", L"m", L"n", L"x"},
      {LR"(-T P -d "m" -N "n" -P x)", true, L"P", L"", L"n", L"x"},
      // A letter other than D, N, P, T never writes into another option.
      {LR"(-X abc -D "m" -N "n" -P x)", true, L"", L"m", L"n", L"x"},
      {LR"(-T P -N "n" -x "zzz" -D "m")", true, L"P", L"m", L"n", L""},
      {LR"(-T P -D "m" -N "n" -P x -P y)", false, L"P", L"m", L"n", L"y"},
      {LR"(-T P -D "m" -N "n")", false, L"P", L"m", L"n", L""},
      {LR"(-T P -D "m" -N "n" -P "")", true, L"P", L"m", L"n", L""},
      {LR"(-T P -D "m" -N "n" -P)", true, L"P", L"m", L"n", L""},
      {LR"(-T P -D "m" -N "n" -)", false, L"P", L"m", L"n", L""},
      {L"", false, L"", L"", L"", L""},
      // A repeated option keeps its last value only.
      {LR"(-T ABCDEF -T X -D "m" -N "n")", true, L"X", L"m", L"n", L""},
  };
  for (const Case& c : cases) {
    Options o;
    EXPECT_EQ(o.Parse(c.text), c.four) << Narrow(c.text);
    EXPECT_EQ(o.parsed.Type, c.type) << Narrow(c.text);
    EXPECT_EQ(o.parsed.Model, c.model) << Narrow(c.text);
    EXPECT_EQ(o.parsed.Name, c.name) << Narrow(c.text);
    EXPECT_EQ(o.parsed.Port, c.port) << Narrow(c.text);
    EXPECT_FALSE(o.parsed.ValueTooLong) << Narrow(c.text);
  }
}

TEST(CommandLine, ValuesLongerThanTheirBuffersAreRefusedNotOverflowed) {
  // Each limit is tested at its largest fitting length and one character beyond it.
  const std::wstring fits63(63, L'a'), long64(64, L'a'), fits255(255, L'b'), long256(256, L'b');
  struct Case {
    std::wstring text;
    bool tooLong;
  };
  const Case cases[] = {
      {L"-T " + fits63 + LR"( -D ")" + fits255 + LR"(" -N ")" + fits255 + LR"(" -P )" + fits63, false},
      {L"-T " + long64 + LR"( -D "m" -N "n" -P x)", true},
      {LR"(-T P -D ")" + long256 + LR"(" -N "n" -P x)", true},
      {LR"(-T P -D "m" -N ")" + long256 + LR"(" -P x)", true},
      {LR"(-T P -D "m" -N "n" -P )" + long64 + long256, true},
      // A value written nowhere has no limit.
      {L"-Q " + long256 + LR"( -D "m" -N "n" -P x)", false},
  };
  for (const Case& c : cases) {
    Options o;
    // Every line here has four options, so the parse itself still succeeds.
    EXPECT_TRUE(o.Parse(c.text));
    EXPECT_EQ(o.parsed.ValueTooLong, c.tooLong) << c.text.size();
    // Even a refused value never leaves a field longer than its buffer allows.
    EXPECT_LE(o.parsed.Type.size(), 63u);
    EXPECT_LE(o.parsed.Model.size(), 255u);
    EXPECT_LE(o.parsed.Name.size(), 255u);
    EXPECT_LE(o.parsed.Port.size(), 63u);
  }
}

// An empty port asks for USB detection whether or not -P was there.
TEST(CommandLine, TellsWhetherThePortOptionWasGiven) {
  // -P counts as given with a value, with empty quotes or with nothing after it. Lower-case -p and
  // other letters do not count.
  const std::pair<std::wstring, bool> cases[] = {
      {LR"(-T P -D "m" -N "n" -P x)", true},
      {LR"(-T P -D "m" -N "n" -P "")", true},
      {LR"(-T P -D "m" -N "n" -P)", true},
      {LR"(-T P -D "m" -N "n" -X x)", false},
      {LR"(-T P -D "m" -N "n" -p x)", false},
  };
  for (const auto& [text, given] : cases) {
    const CommandLineOptions options = ParseCommandLine(text.c_str());
    EXPECT_TRUE(options.FourOptions) << Narrow(text);
    EXPECT_EQ(options.PortGiven, given) << Narrow(text);
  }
}

TEST(CommandLine, ArgumentsFollowTheProgramName) {
  // A quoted program name may hold spaces. Spaces and tabs after the name are skipped, and an
  // unclosed quote leaves no arguments.
  EXPECT_STREQ(ArgumentsAfterProgramName(LR"("C:\Program Files\Setup.exe" -T P)"), L"-T P");
  EXPECT_STREQ(ArgumentsAfterProgramName(L"Setup.exe \t -T P"), L"-T P");
  EXPECT_STREQ(ArgumentsAfterProgramName(L"Setup.exe"), L"");
  EXPECT_STREQ(ArgumentsAfterProgramName(LR"("C:\unclosed)"), L"");
}

TEST(CommandLine, TypeOptionChoosesTheGroup) {
  const std::pair<std::wstring, std::size_t> cases[] = {
      {L"P", 0}, {L"PL", 0}, {L"LP", 0}, {L"L", 1}, {L"xLx", 1}, {L"", 2}, {L"p", 2}, {L"l", 2}, {L"D", 2}};
  for (const auto& [type, group] : cases) EXPECT_EQ(GroupForTypeOption(type), group) << Narrow(type);
}
