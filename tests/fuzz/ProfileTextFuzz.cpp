// One model's section of drivers.ini as the profile functions hand it over:
// read whole through a room that may be too small, parsed into keys, and
// looked up as the value function would look each key up. Numbers in it read
// as the C runtime reads them.
#include <optional>
#include <vector>

#include "FuzzInput.h"
#include "catalog/ProfileText.h"

namespace {

// A key line of the section as the profile functions keep it: a name, and a
// value after the first '=' unless the line has none.
struct Entry {
  std::wstring Name;
  std::optional<std::wstring> Value;
};

// Each line of the input is one key line; the profile functions leave out
// empty lines and comments, and no text of theirs holds a NUL.
std::vector<Entry> ReadEntries(FuzzInput& input) {
  std::vector<Entry> entries;
  while (!input.Empty()) {
    std::wstring line = input.Line();
    std::erase(line, L'\0');
    if (line.empty() || line.front() == L';') continue;
    const std::size_t equals = line.find(L'=');
    if (equals == std::wstring::npos)
      entries.push_back({line, std::nullopt});
    else
      entries.push_back({line.substr(0, equals), line.substr(equals + 1)});
  }
  return entries;
}

// GetPrivateProfileSectionW's list: "name=value" or "name", each ended by a NUL.
std::wstring SectionText(const std::vector<Entry>& entries) {
  std::wstring text;
  for (const Entry& entry : entries) {
    text += entry.Name;
    if (entry.Value) text += L"=" + *entry.Value;
    text.push_back(L'\0');
  }
  return text;
}

// Fills the room as GetPrivateProfileSectionW does: the whole list and a
// second NUL when it fits, else what fits before two NULs and size - 2.
std::size_t CopySection(const std::wstring& text, wchar_t* buffer, std::size_t size) {
  if (text.size() + 1 <= size) {
    text.copy(buffer, text.size());
    buffer[text.size()] = L'\0';
    return text.size();
  }
  if (size < 2) return 0;
  text.copy(buffer, size - 2);
  buffer[size - 2] = buffer[size - 1] = L'\0';
  return size - 2;
}

// Fills the room as GetPrivateProfileStringW does: what fits, a NUL, and
// size - 1 for a value that was cut.
std::size_t CopyValue(const std::wstring& text, wchar_t* buffer, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t n = text.size() < size ? text.size() : size - 1;
  text.copy(buffer, n);
  buffer[n] = L'\0';
  return n;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  const auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The value function's answer: the first line of that name decides, and a
// line without a value gives the default.
std::wstring LookUp(const std::vector<Entry>& entries, const std::wstring& key, const std::wstring& def) {
  for (const Entry& entry : entries) {
    if (!SameName(entry.Name, key)) continue;
    if (!entry.Value) return def;
    const std::wstring& v = *entry.Value;
    if (v.size() >= 2 && (v[0] == L'"' || v[0] == L'\'') && v[v.size() - 1] == v[0]) return v.substr(1, v.size() - 2);
    return v;
  }
  return def;
}

std::wstring OtherCase(std::wstring name) {
  for (wchar_t& c : name) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
    else if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 32);
  }
  return name;
}

// _wtoi's number: white space, a sign, the digits up to the first other
// character; beyond the 32-bit range it stops at the range's end.
long long ExpectedInt(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r'))) ++i;
  const bool negative = i < text.size() && text[i] == L'-';
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) ++i;
  while (i < text.size() && text[i] == L'0') ++i;
  std::size_t end = i;
  while (end < text.size() && text[end] >= L'0' && text[end] <= L'9') ++end;
  if (end - i > 10) return negative ? -2147483648LL : 2147483647LL;
  long long value = 0;
  for (; i < end; ++i) value = value * 10 + (text[i] - L'0');
  if (negative) value = -value;
  return value < -2147483648LL ? -2147483648LL : value > 2147483647LL ? 2147483647LL : value;
}

void CheckNumbers(int number, const std::vector<Entry>& entries) {
  for (const Entry& entry : entries) {
    if (entry.Value)
      FuzzCheck(ParseProfileInt(*entry.Value) == ExpectedInt(*entry.Value), "a number reads as _wtoi reads it");
  }
  FuzzCheck(ParseProfileInt(std::to_wstring(number)) == number, "a written number reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const int number = static_cast<int>(input.Number());
  // A key to look up that the section may or may not hold.
  const std::wstring asked = input.Line();
  const std::vector<Entry> entries = ReadEntries(input);
  const std::wstring text = SectionText(entries);

  const std::wstring read =
      ReadWholeProfileText([&](wchar_t* buffer, std::size_t room) { return CopySection(text, buffer, room); });
  FuzzCheck(read == text, "a section read in pieces equals the whole");

  // Only the first keys are looked up and read alone: a section of thousands
  // of keys would make every run quadratic.
  constexpr std::size_t kLookedUp = 32;
  const ProfileSection section(read);
  std::vector<std::wstring> keys = {asked, L"DataFile", L"DriverFile", L"Cut", L"PageWidth", L"Label"};
  for (std::size_t i = 0; i < entries.size() && i < kLookedUp; ++i) keys.push_back(OtherCase(entries[i].Name));
  for (const std::wstring& key : keys)
    FuzzCheck(section.Value(key, L"\x1def") == LookUp(entries, key, L"\x1def"), "a key has the value function's value");

  for (std::size_t i = 0; i < entries.size() && i < kLookedUp; ++i) {
    const Entry& entry = entries[i];
    if (!entry.Value) continue;
    const std::wstring value =
        ReadWholeProfileText([&](wchar_t* buffer, std::size_t room) { return CopyValue(*entry.Value, buffer, room); });
    FuzzCheck(value == *entry.Value, "a value read in pieces equals the whole");
    const std::wstring bare = WithoutQuotes(value);
    FuzzCheck(bare == value || (bare.size() + 2 == value.size() && value.substr(1, bare.size()) == bare),
              "only one pair of quotes comes off");
  }
  CheckNumbers(number, entries);
  return 0;
}
