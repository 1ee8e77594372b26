#pragma once
// A strict reader of one JSON document, for checking what the tool prints.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  double number = 0;
  std::string text;  // UTF-8
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;

  // The member of an object by name; null when there is none.
  const JsonValue* Find(const std::string& name) const;
  // Member lookup that yields a null value when missing, for chained reads.
  const JsonValue& operator[](const std::string& name) const;
};

// The document, or nothing when the text is not exactly one JSON value
// (surrounding white space allowed).
std::optional<JsonValue> ParseJson(const std::string& text);
