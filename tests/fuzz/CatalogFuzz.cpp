// drivers.ini as anyone may edit it: sections, keys and values read the way the
// profile functions read them, then the catalogue built and walked as the
// installer walks it.
#include <cwctype>

#include "FuzzInput.h"
#include "MemoryIni.h"
#include "app/UnattendedChoice.h"
#include "catalog/PrinterCatalog.h"
#include "catalog/SplitString.h"
#include "detect/DetectedModel.h"

namespace {

std::wstring Trimmed(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L" \t\r");
  if (first == std::wstring::npos) return L"";
  return text.substr(first, text.find_last_not_of(L" \t\r") - first + 1);
}

// "[section]" starts a section, "key=value" sets a value in it.
MemoryIni ReadIni(FuzzInput& input) {
  MemoryIni ini;
  std::wstring section;
  while (!input.Empty()) {
    // The profile functions end every text at a NUL.
    std::wstring line = Trimmed(input.Line());
    std::erase(line, L'\0');
    if (line.size() >= 2 && line.front() == L'[' && line.back() == L']') {
      section = line.substr(1, line.size() - 2);
    } else if (const std::size_t equals = line.find(L'='); equals != std::wstring::npos) {
      ini.Set(section, Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
    }
  }
  return ini;
}

constexpr std::size_t kLookedUp = 32;

void CheckSplit(const std::wstring& text, wchar_t sep) {
  std::wstring joined;
  const std::vector<std::wstring> pieces = SplitString(text, sep);
  for (std::size_t i = 0; i < pieces.size(); ++i) joined += (i ? std::wstring(1, sep) : L"") + pieces[i];
  FuzzCheck(joined == text, "the pieces of a split join to the text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const MemoryIni ini = ReadIni(input);
  PrintObjectArray catalog;
  BuildPrinterCatalog(ini, catalog);
  CheckSplit(ini.Read(L"SPECIAL", L"Type", L""), L',');
  for (std::size_t g = 0; g < catalog.size(); ++g) {
    const PrintObject* group = GroupAt(catalog, g);
    const std::wstring printers = ini.Read(group->Key, L"Printers", L"");
    CheckSplit(printers, L',');
    const std::vector<std::wstring> sections = SplitString(printers, L',');
    std::size_t count = 0;
    for (const ModelEntry* m = group->Models; m; m = m->Next) ++count;
    FuzzCheck(count == sections.size(), "every piece of Printers gives one model");
    std::size_t position = 0;
    // The lookups walk the list, so only the first models are looked up: a list
    // of thousands would make every run quadratic.
    for (const ModelEntry* m = group->Models; m && position < kLookedUp; m = m->Next, ++position) {
      FuzzCheck(ModelAt(group, position) == m, "a model is found at its position");
      FuzzCheck(FindModelByName(group, m->Name) != nullptr, "a model is found by its name");
      if (const PrinterModel* model = AsPrinterModel(m)) {
        const std::wstring& section = sections[position];
        FuzzCheck(model->DataFile == ini.Read(section, L"DataFile", L"") &&
                      model->DriverFile == ini.Read(section, L"DriverFile", L""),
                  "file lists are kept whole");
      }
      DetectedModel(catalog, m->Name);
      DescribeModel(m->Name);
      ModelForOptions(catalog, group->Key, m->Name);
    }
  }
  return 0;
}
