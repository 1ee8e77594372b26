#include "catalog/PrinterCatalog.h"

#include "catalog/SplitString.h"

namespace {

using ModelList = std::unique_ptr<ModelEntry, void (*)(ModelEntry*)>;

// Links one record per piece of the Printers value, empty pieces included.
template <typename Entry, typename Fill>
ModelList BuildList(const std::wstring& printers, Fill fill) {
  ModelList first(nullptr, FreeModelList);
  ModelEntry* last = nullptr;
  for (const std::wstring& section : SplitString(printers, L',')) {
    auto entry = new Entry;
    if (last) last->Next = entry; else first.reset(entry);
    last = entry;
    fill(*entry, section);
  }
  return first;
}

}  // namespace

const PrinterModel* AsPrinterModel(const ModelEntry* entry) {
  return entry && !entry->Enhanced ? static_cast<const PrinterModel*>(entry) : nullptr;
}

void FreeModelList(ModelEntry* first) {
  while (first) {
    ModelEntry* next = first->Next;
    delete first;
    first = next;
  }
}

PrintObject::~PrintObject() { FreeModelList(Models); }

ModelList ReadModelEntries(const std::wstring& printers, const ProfileReader& ini) {
  return BuildList<PrinterModel>(printers, [&ini](PrinterModel& m, const std::wstring& section) {
    m.Name = section;
    m.DataFile = ini.Read(section, L"DataFile", L"");
    m.DataFileCache = ini.Read(section, L"DataFileCache", L"");
    m.DriverFile = ini.Read(section, L"DriverFile", L"");
    m.MonitorFile = ini.Read(section, L"MonitorFile", L"");
    std::wstring desc = ini.Read(section, L"Desc", L"");
    if (!desc.empty()) m.Name = std::move(desc);
    m.Cut = ParseProfileInt(ini.Read(section, L"Cut", L"0")) != 0;
    m.PageWidth = ParseProfileInt(ini.Read(section, L"PageWidth", L"0"));
    m.Label = ParseProfileInt(ini.Read(section, L"Label", L"0")) != 0;
  });
}

ModelList ReadEnhancedEntries(const std::wstring& printers, const ProfileReader& ini) {
  return BuildList<EnhancedModel>(printers, [&ini](EnhancedModel& m, const std::wstring& section) {
    m.Name = ini.Read(section, L"Name", L"");
    m.Path = ini.Read(section, L"Path", L"");
    m.Monitor = ini.Read(section, L"Monitor", L"");
  });
}

bool BuildPrinterCatalog(const ProfileReader& ini, PrintObjectArray& groups) {
  const std::wstring mode = ini.Read(L"SPECIAL", L"Mode", L"");
  const bool enhanced = mode == L"Enhance";
  const std::wstring types = ini.Read(L"SPECIAL", L"Type", L"");
  if (types.empty()) return enhanced;
  for (const std::wstring& key : SplitString(types, L',')) {
    std::wstring desc = ini.Read(key, L"Desc", L"");
    if (desc.empty()) continue;
    const std::wstring printers = ini.Read(key, L"Printers", L"");
    if (printers.empty()) continue;
    auto group = std::make_unique<PrintObject>();
    group->Key = key;
    group->Desc = std::move(desc);
    group->Models = (enhanced ? ReadEnhancedEntries(printers, ini) : ReadModelEntries(printers, ini)).release();
    groups.push_back(std::move(group));
  }
  return enhanced;
}

const PrintObject* GroupAt(const PrintObjectArray& groups, std::size_t position) {
  return position < groups.size() ? groups[position].get() : nullptr;
}

const ModelEntry* FindModelByName(const PrintObject* group, const std::wstring& name) {
  for (const ModelEntry* m = group ? group->Models : nullptr; m; m = m->Next) {
    if (name == m->Name) return m;
  }
  return nullptr;
}

const ModelEntry* ModelAt(const PrintObject* group, std::size_t position) {
  const ModelEntry* m = group ? group->Models : nullptr;
  for (; m && position > 0; --position) m = m->Next;
  return m;
}
