/*
 * Fills the settings pages' drop-down lists from language text ids, one per item.
 */
#include "settings/SettingsText.h"

#include "app/LanguageString.h"

void FillList(const CComboBox& list, std::span<const unsigned> texts, int selection) {
  list.DeleteAll();
  for (unsigned id : texts) list.AddString(LanguageText(id));
  list.SetCurSel(selection);
}
