/*
 * A recursive-descent parser turns one JSON text into a JsonValue tree. Reader keeps a reference
 * to the text and a cursor; Value looks at the next character and hands off to Object, Array,
 * String, the literal words or Number, each moving the cursor past what it read, with nesting
 * capped at depth 64. ParseJson succeeds only when the whole text, apart from surrounding white
 * space, is one value. Find and operator[] then read object members by a linear search.
 */
#include "JsonReader.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Holds only a reference to the text, so it must not outlive the string it was given.
class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  bool Document(JsonValue& value) {
    if (!Value(value, 0)) return false;
    Space();
    // Anything left after the value, as in "{} {}", fails the whole parse.
    return at_ == text_.size();
  }

 private:
  void Space() {
    while (at_ < text_.size() && std::strchr(" \t\r\n", text_[at_])) ++at_;
  }
  // Skips white space before comparing, so callers need not.
  bool Take(char c) {
    Space();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Neither skips space nor checks what follows: "trueX" matches and leaves X for Document to
  // reject, while "tru" fails because compare sees too few characters.
  bool Word(const char* word) {
    const std::size_t n = std::strlen(word);
    if (text_.compare(at_, n, word) != 0) return false;
    at_ += n;
    return true;
  }

  bool Value(JsonValue& value, int depth) {
    // Depth counts nested arrays and objects; a 65th level fails instead of recursing further.
    if (depth > 64) return false;
    Space();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '{') return Object(value, depth);
    if (c == '[') return Array(value, depth);
    if (c == '"') {
      value.type = JsonValue::Type::String;
      return String(value.text);
    }
    // The comma operator sets the type and flag, then yields true.
    if (Word("true")) return value.type = JsonValue::Type::Bool, value.boolean = true, true;
    if (Word("false")) return value.type = JsonValue::Type::Bool, value.boolean = false, true;
    if (Word("null")) return value.type = JsonValue::Type::Null, true;
    // Anything else, stray letters included, falls to Number, which rejects it.
    return Number(value);
  }

  bool Number(JsonValue& value) {
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    // The loop below gathers every character that can occur in a number without checking their
    // order; strtod then decides whether the run is one number.
    const std::size_t digits = at_;
    while (at_ < text_.size() && std::strchr("0123456789.eE+-", text_[at_])) ++at_;
    // The run must start with a digit after any minus, so ".5" and a lone "-" fail.
    if (at_ == digits || !std::isdigit(static_cast<unsigned char>(text_[digits]))) return false;
    // A leading zero followed by another digit is refused, so "01" fails while "0.5" passes.
    if (text_[digits] == '0' && at_ > digits + 1 && std::isdigit(static_cast<unsigned char>(text_[digits + 1])))
      return false;
    const std::string number = text_.substr(start, at_ - start);
    char* end = nullptr;
    value.number = std::strtod(number.c_str(), &end);
    value.type = JsonValue::Type::Number;
    // Fails when strtod stopped early, e.g. "1-2" reads 1 and leaves "-2".
    return *end == '\0';
  }

  // Writes a code point up to 0xFFFF as one to three UTF-8 bytes; 0xE9 is below 0x800 and gives
  // 0xC3 0xA9.
  static void PutUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  bool String(std::string& out) {
    // Called with at_ on the quote, which Value or Object has already seen.
    ++at_;  // the opening quote
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      // Raw control characters below 0x20 inside a string are refused.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (at_ >= text_.size()) return false;
      const char e = text_[at_++];
      // strchr would also find the terminator for a NUL escape letter, hence the extra check
      // below.
      const char* simple = std::strchr("\"\\/bfnrt", e);
      if (e == 'u') {
        if (at_ + 4 > text_.size()) return false;
        const std::string hex = text_.substr(at_, 4);
        if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
        PutUtf8(out, std::strtoul(hex.c_str(), nullptr, 16));
        at_ += 4;
      } else if (simple && e != '\0') {
        // The escape letter's index in "\"\\/bfnrt" picks the character at the same index in the
        // parallel list, e.g. n at index 5 gives a newline.
        out.push_back("\"\\/\b\f\n\r\t"[simple - "\"\\/bfnrt"]);
      } else {
        return false;
      }
    }
    // Reaching the end of the text before a closing quote fails.
    return false;
  }

  // Elements are appended before they are parsed, so a failure leaves a partly filled value, which
  // ParseJson throws away.
  bool Array(JsonValue& value, int depth) {
    ++at_;
    value.type = JsonValue::Type::Array;
    // An empty array closes at once; a trailing comma fails because Value finds ']' and falls to
    // Number.
    if (Take(']')) return true;
    do {
      value.items.emplace_back();
      if (!Value(value.items.back(), depth + 1)) return false;
    } while (Take(','));
    return Take(']');
  }

  bool Object(JsonValue& value, int depth) {
    ++at_;
    value.type = JsonValue::Type::Object;
    if (Take('}')) return true;
    do {
      Space();
      // Keys must be strings; a trailing comma as in {"a":1,} fails here.
      if (at_ >= text_.size() || text_[at_] != '"') return false;
      // Duplicate keys are all kept in order, and Find returns the first.
      value.members.emplace_back();
      if (!String(value.members.back().first) || !Take(':')) return false;
      if (!Value(value.members.back().second, depth + 1)) return false;
    } while (Take(','));
    return Take('}');
  }

  const std::string& text_;
  std::size_t at_ = 0;
};

}  // namespace

// Searches in document order; a value that is not an object has no members and yields null.
const JsonValue* JsonValue::Find(const std::string& name) const {
  for (const auto& member : members)
    if (member.first == name) return &member.second;
  return nullptr;
}

const JsonValue& JsonValue::operator[](const std::string& name) const {
  // One shared Null value answers every absent name, so chains like json["a"]["b"] need no checks.
  static const JsonValue kMissing;
  const JsonValue* found = Find(name);
  return found ? *found : kMissing;
}

std::optional<JsonValue> ParseJson(const std::string& text) {
  JsonValue value;
  // The Reader is a temporary bound to text, which outlives it for this statement.
  if (!Reader(text).Document(value)) return std::nullopt;
  return value;
}
