#pragma once
// What the printer page lists: type names from the catalogue groups and the
// models of one group that have a name.
#include <string>
#include <vector>

#include "catalog/PrinterCatalog.h"

// The group's Desc piece for the interface language: before the first comma
// in English, after it in Chinese. A Desc without a comma shows whole in both.
std::wstring TypeListText(const PrintObject& group, bool chinese);

// The group's models with a non-empty Name, in list order; list position i is
// entry i. A null group has none.
std::vector<const ModelEntry*> ListedModels(const PrintObject* group);

// Position of the last group holding a model named name, or -1.
int LastGroupWithModel(const PrintObjectArray& groups, const std::wstring& name);
