/*
 * Builds the catalogue from a ProfileReader: [SPECIAL] Type lists the group sections, each group's
 * Printers value lists the model sections, and each model section is read whole with ReadSection.
 * Each group owns its linked list through Models and indexes it by name in FirstByName. GroupAt,
 * FindModelByName and ModelAt then look entries up by position or by name.
 */
#include "catalog/PrinterCatalog.h"

#include "catalog/SplitString.h"

namespace {

using ModelList = std::unique_ptr<ModelEntry, void (*)(ModelEntry*)>;

// Links one record per piece of the Printers value, empty pieces included.
template <typename Entry, typename Fill>
ModelList BuildList(const std::wstring& printers, Fill fill) {
  // The list head is held with FreeModelList from the start, so the entries already linked are
  // freed if a later fill throws.
  ModelList first(nullptr, FreeModelList);
  ModelEntry* last = nullptr;
  for (const std::wstring& section : SplitString(printers, L',')) {
    auto entry = new Entry;
    // An entry is linked before it is filled, so it is owned even while fill runs.
    if (last) last->Next = entry; else first.reset(entry);
    last = entry;
    fill(*entry, section);
  }
  return first;
}

}  // namespace

const PrinterModel* AsPrinterModel(const ModelEntry* entry) {
  // The Enhanced flag tells which record type the entry was built as.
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

void IndexModels(PrintObject& group) {
  group.FirstByName.clear();
  // emplace keeps an existing key, so when two models share a name only the first is found.
  for (const ModelEntry* m = group.Models; m; m = m->Next) group.FirstByName.emplace(m->Name, m);
}

ModelList ReadModelEntries(const std::wstring& printers, const ProfileReader& ini) {
  return BuildList<PrinterModel>(printers, [&ini](PrinterModel& m, const std::wstring& section) {
    const ProfileSection keys = ini.ReadSection(section);
    // The section name is the model's name unless the section gives a non-empty Desc.
    m.Name = section;
    m.DataFile = keys.Value(L"DataFile", L"");
    m.DataFileCache = keys.Value(L"DataFileCache", L"");
    m.DriverFile = keys.Value(L"DriverFile", L"");
    m.MonitorFile = keys.Value(L"MonitorFile", L"");
    std::wstring desc = keys.Value(L"Desc", L"");
    if (!desc.empty()) m.Name = std::move(desc);
    m.Cut = ParseProfileInt(keys.Value(L"Cut", L"0")) != 0;
    m.PageWidth = ParseProfileInt(keys.Value(L"PageWidth", L"0"));
    m.Label = ParseProfileInt(keys.Value(L"Label", L"0")) != 0;
  });
}

ModelList ReadEnhancedEntries(const std::wstring& printers, const ProfileReader& ini) {
  return BuildList<EnhancedModel>(printers, [&ini](EnhancedModel& m, const std::wstring& section) {
    const ProfileSection keys = ini.ReadSection(section);
    m.Name = keys.Value(L"Name", L"");
    m.Path = keys.Value(L"Path", L"");
    m.Monitor = keys.Value(L"Monitor", L"");
  });
}

bool BuildPrinterCatalog(const ProfileReader& ini, PrintObjectArray& groups) {
  const std::wstring mode = ini.Read(L"SPECIAL", L"Mode", L"");
  // Only exactly "Enhance" turns enhanced mode on, and it then applies to every group.
  const bool enhanced = mode == L"Enhance";
  const std::wstring types = ini.Read(L"SPECIAL", L"Type", L"");
  if (types.empty()) return enhanced;
  for (const std::wstring& key : SplitString(types, L',')) {
    std::wstring desc = ini.Read(key, L"Desc", L"");
    // Groups without Desc or Printers are skipped, so positions in groups count only the kept
    // ones.
    if (desc.empty()) continue;
    const std::wstring printers = ini.Read(key, L"Printers", L"");
    if (printers.empty()) continue;
    auto group = std::make_unique<PrintObject>();
    group->Key = key;
    group->Desc = std::move(desc);
    // Ownership passes to the raw Models pointer, which ~PrintObject frees.
    group->Models = (enhanced ? ReadEnhancedEntries(printers, ini) : ReadModelEntries(printers, ini)).release();
    IndexModels(*group);
    groups.push_back(std::move(group));
  }
  return enhanced;
}

const PrintObject* GroupAt(const PrintObjectArray& groups, std::size_t position) {
  return position < groups.size() ? groups[position].get() : nullptr;
}

const ModelEntry* FindModelByName(const PrintObject* group, const std::wstring& name) {
  if (!group) return nullptr;
  const auto found = group->FirstByName.find(name);
  return found == group->FirstByName.end() ? nullptr : found->second;
}

const ModelEntry* ModelAt(const PrintObject* group, std::size_t position) {
  const ModelEntry* m = group ? group->Models : nullptr;
  // A position past the end gives null.
  for (; m && position > 0; --position) m = m->Next;
  return m;
}
