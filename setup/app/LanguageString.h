#pragma once
#include <string>

// String `id` of the language library in StringLanguage (the program's own
// table when no library is loaded). A missing or empty string leaves `out`
// unchanged and gives false.
bool LoadLanguageString(std::wstring& out, unsigned id);

// String id of the language library, empty when it is missing: for texts
// that stand on their own.
std::wstring LanguageText(unsigned id);
