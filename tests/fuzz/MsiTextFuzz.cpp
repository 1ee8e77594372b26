// Any text the custom actions report (Setup.exe's log lines, the tool's
// output), escaped into the template the installer formats.
#include "FuzzInput.h"
#include "MsiText.h"

namespace {

// The text the installer shows for a template that holds no property, group
// or other field: "[\x]" is x. Anything else in brackets or braces would be
// taken for a field, and fails the check.
bool Shown(const std::wstring& formatted, std::wstring& shown) {
  for (std::size_t i = 0; i < formatted.size(); ++i) {
    const wchar_t c = formatted[i];
    if (c == L'[') {
      if (i + 3 >= formatted.size() || formatted[i + 1] != L'\\' || formatted[i + 3] != L']') return false;
      shown.push_back(formatted[i + 2]);
      i += 3;
    } else if (c == L']' || c == L'{' || c == L'}') {
      return false;
    } else {
      shown.push_back(c);
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::wstring text = input.Rest();
  std::wstring shown;
  FuzzCheck(Shown(LiteralTemplate(text), shown), "the template holds no field");
  FuzzCheck(shown == text, "the template shows the text as it stands");
  return 0;
}
