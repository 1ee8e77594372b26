// How an item and its value follow each other on each sheet callback.
#include <gtest/gtest.h>

#include "ItemValueSync.h"

// One row gives the reason, the selection and the value going in. It then gives the action
// expected back, the selection and value afterwards, and whether flags gained 0x8.
struct SyncCase {
  unsigned reason;
  int32_t selection;
  uint32_t value;
  long action;
  int32_t selectionAfter;
  uint32_t valueAfter;
  bool flaggedChanged;
};

class SyncTable : public testing::TestWithParam<SyncCase> {};

// Flags start at 0x1 and may only gain 0x8 (giving 0x9). Apply-now and kill-active copy the
// selection into the value. Set-active copies the value into the selection and reports items
// changed only when the two differed. Other reasons touch nothing.
TEST_P(SyncTable, FollowsTheReason) {
  const SyncCase& c = GetParam();
  int32_t selection = c.selection;
  uint32_t value = c.value;
  uint32_t flags = 0x1;  // collapsed
  EXPECT_EQ(SyncItemValue(c.reason, selection, flags, value), c.action);
  EXPECT_EQ(selection, c.selectionAfter);
  EXPECT_EQ(value, c.valueAfter);
  EXPECT_EQ(flags, c.flaggedChanged ? 0x9u : 0x1u);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, SyncTable,
    testing::Values(SyncCase{kReasonApplyNow, 42, 7, kActionNone, 42, 42, false},
                    SyncCase{kReasonSetActive, 42, 7, kActionItemsChanged, 7, 7, true},
                    SyncCase{kReasonSetActive, 7, 7, kActionNone, 7, 7, false},
                    SyncCase{kReasonKillActive, 42, 7, kActionNone, 42, 42, false},
                    SyncCase{kReasonKillActive, 7, 7, kActionNone, 7, 7, false},
                    SyncCase{1, 42, 7, kActionNone, 42, 7, false},    // selection changed
                    SyncCase{4, 42, 7, kActionNone, 42, 7, false},    // push button
                    SyncCase{12, 42, 7, kActionNone, 42, 7, false}));  // past the last reason
