/*
 * Builds what the printer page shows from the catalogue groups.
 */
#include "PrinterList.h"

#include "catalog/SplitString.h"

std::wstring TypeListText(const PrintObject& group, bool chinese) {
  const std::vector<std::wstring> pieces = SplitString(group.Desc, L',');
  // For a Desc of "A,B", English shows A and Chinese shows B. A Desc of "A" alone shows A in both.
  if (pieces.size() < 2) return pieces[0];
  return chinese ? pieces[1] : pieces[0];
}

std::vector<const ModelEntry*> ListedModels(const PrintObject* group) {
  std::vector<const ModelEntry*> listed;
  if (!group) return listed;
  for (const ModelEntry* model = group->Models; model; model = model->Next)
    if (!model->Name.empty()) listed.push_back(model);
  return listed;
}

int LastGroupWithModel(const PrintObjectArray& groups, const std::wstring& name) {
  int found = -1;
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (FindModelByName(groups[i].get(), name)) found = static_cast<int>(i);
  return found;
}
