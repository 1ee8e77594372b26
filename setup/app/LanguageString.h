#pragma once
#include <string>

// String `id` of the language library in StringLanguage (the program's own
// table when no library is loaded). A missing or empty string leaves `out`
// unchanged and gives false.
bool LoadLanguageString(std::wstring& out, unsigned id);
