#include "app/CommandLine.h"

#include <algorithm>

namespace {

enum class ParseState { Idle, Letter, BeforeValue, Value };

// The value being read: the buffer of its option, or none for a letter other
// than D, N, P and T, whose value is read to its end and dropped.
class ValueWriter {
 public:
  void Start(std::span<wchar_t> buffer) {
    buffer_ = buffer;
    length_ = 0;
    std::fill(buffer_.begin(), buffer_.end(), L'\0');
  }
  void Append(wchar_t c) {
    if (buffer_.empty()) return;
    if (length_ + 1 >= buffer_.size()) {
      tooLong_ = true;
      return;
    }
    buffer_[length_++] = c;
  }
  bool TooLong() const { return tooLong_; }

 private:
  std::span<wchar_t> buffer_;
  std::size_t length_ = 0;
  bool tooLong_ = false;
};

}  // namespace

bool ParseCommandLine(const wchar_t* text, const OptionBuffers& options, bool& valueTooLong) {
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
        ++count;
        switch (c) {
          case L'D': value.Start(options.Model); spacesAllowed = true; break;
          case L'N': value.Start(options.Name); spacesAllowed = true; break;
          case L'P': value.Start(options.Port); spacesAllowed = false; break;
          case L'T': value.Start(options.Type); spacesAllowed = false; break;
          default: value.Start({}); break;  // space rule of the option before
        }
        state = ParseState::BeforeValue;
        break;
      case ParseState::BeforeValue:
        if ((c == L' ' && !spacesAllowed) || c == L'"') state = ParseState::Value;
        break;
      case ParseState::Value:
        if ((c == L' ' && !spacesAllowed) || c == L'"') {
          state = ParseState::Idle;
        } else {
          value.Append(c);
        }
        break;
    }
  }
  valueTooLong = value.TooLong();
  return count == 4;
}

const wchar_t* ArgumentsAfterProgramName(const wchar_t* commandLine) {
  const wchar_t* p = commandLine;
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
