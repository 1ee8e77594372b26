#pragma once
// A deferred custom action sees only its CustomActionData. The package hands
// over several values as one text: each value in double quotes, one space
// between them.
#include <optional>
#include <string>
#include <vector>

// The values, or nothing when the text is not such a list (a value that
// holds a double quote breaks it).
std::optional<std::vector<std::wstring>> SplitActionData(const std::wstring& data);
