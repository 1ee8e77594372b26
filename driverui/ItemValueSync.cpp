#include "ItemValueSync.h"

long SyncItemValue(unsigned reason, int32_t& selection, uint32_t& flags, uint32_t& value) {
  const uint32_t selected = static_cast<uint32_t>(selection);
  switch (reason) {
    case kReasonApplyNow:
      value = selected;
      return kActionNone;
    case kReasonSetActive:
      // Another page may have changed the value while this one was hidden.
      if (selected == value) return kActionNone;
      selection = static_cast<int32_t>(value);
      flags |= kItemChangedFlag;
      return kActionItemsChanged;
    case kReasonKillActive:
      value = selected;
      return kActionNone;
    default:
      return kActionNone;
  }
}
