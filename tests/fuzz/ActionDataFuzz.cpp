// The deferred custom actions' data as the package hands it over: values in
// double quotes with one space between them.
#include <vector>

#include "FuzzInput.h"
#include "ActionData.h"

namespace {

std::wstring Joined(const std::vector<std::wstring>& values) {
  std::wstring data;
  for (const std::wstring& value : values) data += (data.empty() ? L"\"" : L" \"") + value + L"\"";
  return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  // The first line as data of any form.
  const std::wstring text = input.Line();
  if (const auto values = SplitActionData(text)) {
    for (const std::wstring& value : *values) FuzzCheck(value.find(L'"') == std::wstring::npos, "no value holds a quote");
    FuzzCheck(Joined(*values) == text, "the values written back are the data");
  }
  // The other lines as values the package writes: any text without a quote.
  std::vector<std::wstring> values;
  while (!input.Empty()) {
    std::wstring value = input.Line();
    std::erase(value, L'"');
    values.push_back(value);
  }
  const auto split = SplitActionData(Joined(values));
  FuzzCheck(split && *split == values, "written values split back as they were");
  return 0;
}
