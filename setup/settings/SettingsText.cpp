#include "settings/SettingsText.h"

#include "app/LanguageString.h"

std::wstring SettingsText(unsigned id) {
  std::wstring text;
  LoadLanguageString(text, id);
  return text;
}

void FillList(const CComboBox& list, std::span<const unsigned> texts, int selection) {
  list.DeleteAll();
  for (unsigned id : texts) list.AddString(SettingsText(id));
  list.SetCurSel(selection);
}
