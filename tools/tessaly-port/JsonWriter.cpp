/*
 * Builds JSON text by appending to one string, with no indentation. Every key and value first
 * passes through BeforeValue. BeforeValue uses the per-container filled_ flags to put a comma
 * before each member after the first, and the afterKey_ flag to keep a comma out between a key and
 * its value. Begin pushes a flag and End pops it through Close, so the calls must nest and pair
 * up.
 */
#include "JsonWriter.h"

std::wstring JsonQuoted(const std::wstring& value) {
  static const wchar_t kHex[] = L"0123456789abcdef";
  std::wstring out = L"\"";
  for (const wchar_t c : value) {
    switch (c) {
      case L'"': out += L"\\\""; break;
      case L'\\': out += L"\\\\"; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      case L'\t': out += L"\\t"; break;
      default:
        if (static_cast<unsigned long>(c) < 0x20) {
          out += L"\\u00";
          out.push_back(kHex[(c >> 4) & 0xF]);
          out.push_back(kHex[c & 0xF]);
        } else {
          out.push_back(c);
        }
    }
  }
  return out + L"\"";
}

void JsonWriter::BeforeValue() {
  // The value after Key goes straight after the colon, so this clears the flag and adds no comma.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // Outside any container no comma is added, so top-level values would be written back to back.
  if (!filled_.empty()) {
    if (filled_.back()) text_ += L",";
    filled_.back() = true;
  }
}

void JsonWriter::Close(wchar_t bracket) {
  filled_.pop_back();
  text_.push_back(bracket);
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  text_ += L"{";
  filled_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  Close(L'}');
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  text_ += L"[";
  filled_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  Close(L']');
  return *this;
}

JsonWriter& JsonWriter::Key(const std::wstring& name) {
  BeforeValue();
  text_ += JsonQuoted(name) + L":";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(const std::wstring& value) {
  BeforeValue();
  text_ += JsonQuoted(value);
  return *this;
}

JsonWriter& JsonWriter::Number(std::int64_t value) {
  BeforeValue();
  text_ += std::to_wstring(value);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? L"true" : L"false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  text_ += L"null";
  return *this;
}
