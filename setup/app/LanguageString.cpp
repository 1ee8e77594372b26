/*
 * Reads one string from the language library's string tables, which group strings sixteen to a
 * block resource.
 */
#include "app/LanguageString.h"

#include "app/InstallerContext.h"
#include "app/StringBlock.h"

bool LoadLanguageString(std::wstring& out, unsigned id) {
  HRSRC found = FindResourceExW(LanguageModule, RT_STRING,
                                MAKEINTRESOURCEW(id / 16 + 1), StringLanguage);
  if (!found) return false;
  HGLOBAL loaded = LoadResource(LanguageModule, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return false;
  const DWORD bytes = SizeofResource(LanguageModule, found);
  std::u16string text;
  // The resource size is in bytes, while the block is read in 16-bit units.
  if (!FindStringInBlock(static_cast<const std::uint16_t*>(data), bytes / 2, id % 16, text)) return false;
  out.assign(text.begin(), text.end());
  return true;
}

std::wstring LanguageText(unsigned id) {
  std::wstring text;
  LoadLanguageString(text, id);
  return text;
}
