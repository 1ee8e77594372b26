/*
 * Checks that LiteralTemplate wraps each square bracket and brace as [\x] so it stands literally,
 * while backslashes, other text and empty input pass unchanged.
 */
#include "MsiText.h"

#include <gtest/gtest.h>

TEST(MsiText, BracketsAndBracesAreEscapedAndTheRestStands) {
  EXPECT_EQ(LiteralTemplate(L"2026-12-15 14:09:28.092 [4312] Step 0 (printer name) failed"),
            L"2026-12-15 14:09:28.092 [\\[]4312[\\]] Step 0 (printer name) failed");
  EXPECT_EQ(LiteralTemplate(L"{[QUEUE]}"), L"[\\{][\\[]QUEUE[\\]][\\}]");
  EXPECT_EQ(LiteralTemplate(L"Front desk \\ 2"), L"Front desk \\ 2");
  EXPECT_EQ(LiteralTemplate(L""), L"");
}
