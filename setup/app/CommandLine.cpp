/*
 * Splits an unattended command line with a character-by-character state machine: a '-' starts an
 * option, the next character names it, and its value opens at a quote or, for options without
 * spaces, at a space. ValueWriter sends the characters to the chosen field and remembers any
 * overflow.
 */
#include "app/CommandLine.h"

namespace {

enum class ParseState { Idle, Letter, BeforeValue, Value };

// The value being read: the string of its option, or none for a letter other
// than D, N, P and T, whose value is read to its end and dropped.
class ValueWriter {
 public:
  void Start(std::wstring* target, std::size_t limit) {
    target_ = target;
    limit_ = limit;
    if (target_) target_->clear();
  }
  void Append(wchar_t c) {
    if (!target_) return;
    // Characters past the limit are dropped, and the flag stays set through every later option.
    if (target_->size() >= limit_) {
      tooLong_ = true;
      return;
    }
    target_->push_back(c);
  }
  bool TooLong() const { return tooLong_; }

 private:
  std::wstring* target_ = nullptr;
  std::size_t limit_ = 0;
  bool tooLong_ = false;
};

}  // namespace

CommandLineOptions ParseCommandLine(const wchar_t* text) {
  CommandLineOptions options;
  ParseState state = ParseState::Idle;
  int count = 0;
  bool spacesAllowed = false;
  ValueWriter value;
  for (const wchar_t* p = text; *p != L'\0'; ++p) {
    const wchar_t c = *p;
    switch (state) {
      case ParseState::Idle:
        if (c == L'-') state = ParseState::Letter;
        break;
      case ParseState::Letter:
        // Every letter after a '-' counts, known or not, so "-X" also counts towards FourOptions.
        ++count;
        switch (c) {
          case L'D': value.Start(&options.Model, kModelOptionMax); spacesAllowed = true; break;
          case L'N': value.Start(&options.Name, kNameOptionMax); spacesAllowed = true; break;
          case L'P':
            value.Start(&options.Port, kPortOptionMax);
            spacesAllowed = false;
            options.PortGiven = true;
            break;
          case L'T': value.Start(&options.Type, kTypeOptionMax); spacesAllowed = false; break;
          default: value.Start(nullptr, 0); break;  // space rule of the option before
        }
        state = ParseState::BeforeValue;
        break;
      case ParseState::BeforeValue:
        // A value must be opened by a quote or a permitted space: in "-Tabc" the letters are
        // skipped and Type stays empty.
        if ((c == L' ' && !spacesAllowed) || c == L'"') state = ParseState::Value;
        break;
      case ParseState::Value:
        // Inside a value a '-' is kept as text; only a quote or a disallowed space ends it.
        if ((c == L' ' && !spacesAllowed) || c == L'"') {
          state = ParseState::Idle;
        } else {
          value.Append(c);
        }
        break;
    }
  }
  options.FourOptions = count == 4;
  options.ValueTooLong = value.TooLong();
  return options;
}

const wchar_t* ArgumentsAfterProgramName(const wchar_t* commandLine) {
  const wchar_t* p = commandLine;
  // A quoted program name may hold spaces and ends at its closing quote.
  if (*p == L'"') {
    ++p;
    while (*p != L'\0' && *p != L'"') ++p;
    if (*p == L'"') ++p;
  } else {
    while (*p != L'\0' && *p != L' ' && *p != L'\t') ++p;
  }
  while (*p == L' ' || *p == L'\t') ++p;
  return p;
}
