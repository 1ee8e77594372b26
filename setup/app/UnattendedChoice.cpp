#include "app/UnattendedChoice.h"

std::size_t GroupForTypeOption(const std::wstring& type) {
  if (type.find(L'P') != std::wstring::npos) return 0;
  if (type.find(L'L') != std::wstring::npos) return 1;
  return 2;
}

const ModelEntry* ModelForOptions(const PrintObjectArray& catalog, const std::wstring& type,
                                  const std::wstring& model) {
  return FindModelByName(GroupAt(catalog, GroupForTypeOption(type)), model);
}

