#pragma once
#include <cstdint>

// Chinese (Hong Kong, Taiwan, PRC, Singapore) users get the Chinese interface.
bool IsChineseUserLanguage(std::uint16_t langId);
// Language of the string tables the interface reads: 2052 or 1033.
std::uint16_t StringLanguageFor(int chineseUi);
