#pragma once
// The printer catalogue read from drivers.ini: type groups in display order,
// each with a singly linked list of model entries. Values are kept whole; the
// installation checks each against its own limit where it becomes a path or
// a spooler field.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/ProfileText.h"

// What both kinds of model entry share: the name the pages list and the link.
struct ModelEntry {
  std::wstring Name;
  ModelEntry* Next = nullptr;
  // Enhanced entries carry only Name, Path and Monitor, never the file lists
  // an installation needs.
  bool Enhanced = false;

  ModelEntry() = default;
  ModelEntry(const ModelEntry&) = delete;
  ModelEntry& operator=(const ModelEntry&) = delete;
  virtual ~ModelEntry() = default;
};

struct PrinterModel : ModelEntry {
  std::wstring DataFile;
  std::wstring DataFileCache;
  std::wstring DriverFile;
  std::wstring MonitorFile;
  bool Cut = false;
  bool Label = false;
  std::int32_t PageWidth = 0;
};

struct EnhancedModel : ModelEntry {
  std::wstring Path;
  std::wstring Monitor;
  EnhancedModel() { Enhanced = true; }
};

// The normal record behind an entry, or null for an enhanced entry.
const PrinterModel* AsPrinterModel(const ModelEntry* entry);

struct PrintObject {
  ModelEntry* Models = nullptr;  // owned, in Printers order
  std::wstring Key;
  std::wstring Desc;
  // The first model of each name (IndexModels), so that a look-up by name
  // does not walk a list of hundreds.
  std::unordered_map<std::wstring, const ModelEntry*> FirstByName;

  PrintObject() = default;
  PrintObject(const PrintObject&) = delete;
  PrintObject& operator=(const PrintObject&) = delete;
  ~PrintObject();
};

using PrintObjectArray = std::vector<std::unique_ptr<PrintObject>>;

// Reads the catalogue file: one whole value, trimmed, or def when the key is
// absent; or all the keys of one section at once, which a catalogue of
// hundreds of models needs to load quickly.
class ProfileReader {
 public:
  virtual ~ProfileReader() = default;
  virtual std::wstring Read(const std::wstring& section, const std::wstring& key,
                            const std::wstring& def) const = 0;
  virtual ProfileSection ReadSection(const std::wstring& section) const = 0;
};

// Fills groups from the reader; returns whether [SPECIAL] Mode asked for
// enhanced entries.
bool BuildPrinterCatalog(const ProfileReader& ini, PrintObjectArray& groups);
std::unique_ptr<ModelEntry, void (*)(ModelEntry*)> ReadModelEntries(const std::wstring& printers,
                                                                   const ProfileReader& ini);
std::unique_ptr<ModelEntry, void (*)(ModelEntry*)> ReadEnhancedEntries(const std::wstring& printers,
                                                                      const ProfileReader& ini);
// Frees a whole list of entries.
void FreeModelList(ModelEntry* first);
// Fills the group's FirstByName from its Models.
void IndexModels(PrintObject& group);

// Lookups used across the installer.
const PrintObject* GroupAt(const PrintObjectArray& groups, std::size_t position);
const ModelEntry* FindModelByName(const PrintObject* group, const std::wstring& name);
const ModelEntry* ModelAt(const PrintObject* group, std::size_t position);
