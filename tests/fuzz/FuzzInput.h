#pragma once
// Fuzz bytes read as the texts and numbers the parsers take. A byte is one
// character, so seed files stay readable text; 0xFF and the two bytes after it
// give one UTF-16 unit, so characters beyond Latin-1 (and '\n' inside a text)
// can appear too. Running out of bytes reads as zeros and empty texts.
#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}

  bool Empty() const { return at_ == end_; }
  std::size_t Left() const { return static_cast<std::size_t>(end_ - at_); }

  std::uint8_t Byte() { return Empty() ? 0 : *at_++; }

  std::uint32_t Number() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return value;
  }

  // Characters up to the next line end (taken, not returned) or the end.
  std::wstring Line() { return Text(true); }
  // Everything that is left, line ends included.
  std::wstring Rest() { return Text(false); }

  // Raw bytes up to the next line end (taken) or the end.
  std::string NarrowLine() {
    std::string text;
    while (!Empty()) {
      const std::uint8_t c = *at_++;
      if (c == '\n') break;
      text.push_back(static_cast<char>(c));
    }
    return text;
  }

 private:
  std::wstring Text(bool oneLine) {
    std::wstring text;
    while (!Empty()) {
      const std::uint8_t c = *at_++;
      if (oneLine && c == '\n') break;
      if (c == 0xFF) {
        const std::uint8_t low = Byte();
        text.push_back(static_cast<wchar_t>(low | (Byte() << 8)));
      } else {
        text.push_back(static_cast<wchar_t>(c));
      }
    }
    return text;
  }

  const std::uint8_t* at_;
  const std::uint8_t* end_;
};

// A failed check ends the run so that the fuzzer keeps the input.
void FuzzCheck(bool condition, const char* what);
