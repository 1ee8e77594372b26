#pragma once
// Text for the installer's messages, which it reads as a formatted template:
// brackets and braces would be taken for properties and groups.
#include <string>

// The template that shows text as it stands.
std::wstring LiteralTemplate(const std::wstring& text);
