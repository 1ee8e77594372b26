#pragma once
// Writes one JSON document; commas and nesting are kept track of here, so the
// callers only say what comes next.
#include <cstdint>
#include <string>
#include <vector>

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The name of the next member of the open object.
  JsonWriter& Key(const std::wstring& name);
  JsonWriter& String(const std::wstring& value);
  JsonWriter& Number(std::int64_t value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

  // The document so far; complete once every object and array is ended.
  const std::wstring& Text() const { return text_; }

 private:
  void BeforeValue();
  void Close(wchar_t bracket);

  std::wstring text_;
  // One entry per open object or array: whether it holds a member yet.
  std::vector<bool> filled_;
  bool afterKey_ = false;
};

// value as a JSON string literal with its quotes.
std::wstring JsonQuoted(const std::wstring& value);
