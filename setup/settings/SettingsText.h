#pragma once
// Texts of the settings pages. Each text is loaded on its own, so a text
// missing from the language library leaves its control blank instead of
// repeating the text before it.
#include <span>
#include <string>

#include "wizard/Controls.h"

std::wstring SettingsText(unsigned id);
// Empties the list, adds the texts in order and selects one item (-1: none).
void FillList(const CComboBox& list, std::span<const unsigned> texts, int selection);
