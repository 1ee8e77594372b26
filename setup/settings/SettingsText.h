#pragma once
// The settings pages' lists. Each text is loaded on its own, so a text missing
// from the language library leaves its item blank instead of repeating the
// text before it.
#include <span>

#include "ui/Controls.h"

// Empties the list, adds the texts in order and selects one item (-1: none).
void FillList(const CComboBox& list, std::span<const unsigned> texts, int selection);
