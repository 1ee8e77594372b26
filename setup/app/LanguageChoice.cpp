/*
 * Maps the user's language id to the interface and string-table language choice.
 */
#include "app/LanguageChoice.h"

bool IsChineseUserLanguage(std::uint16_t langId) {
  return langId == 3076 || langId == 1028 || langId == 2052 || langId == 4100;
}

std::uint16_t StringLanguageFor(int chineseUi) { return chineseUi == 1 ? 2052 : 1033; }
