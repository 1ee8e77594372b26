#include "ActionData.h"

#include <gtest/gtest.h>

using Values = std::vector<std::wstring>;

TEST(ActionData, SplitsQuotedValuesKeepingEmptyOnesAndInnerSpaces) {
  EXPECT_EQ(SplitActionData(LR"("C:\Program Files\Tessaly\" "P" "Tessaly T80" "Front desk" "")"),
            (Values{L"C:\\Program Files\\Tessaly\\", L"P", L"Tessaly T80", L"Front desk", L""}));
  EXPECT_EQ(SplitActionData(L""), Values{});
}

TEST(ActionData, RefusesTextThatIsNoSuchList) {
  // A double quote inside a value either shifts the values or breaks the list.
  for (const wchar_t* data : {LR"("a" "b"c")", LR"("a""b")", LR"("a"  "b")", LR"("a" "b)", LR"(a "b")", LR"("a" )"})
    EXPECT_FALSE(SplitActionData(data).has_value()) << data;
}
