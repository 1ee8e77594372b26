#pragma once
// How a settings item and the value behind it follow each other while the
// common property sheet runs: the sheet reports a reason, the item holds the
// user's selection, the value lives in the private DEVMODE part.
#include <cstdint>

// Reasons and answers of the common property-sheet library's callbacks.
inline constexpr unsigned kReasonApplyNow = 6;
inline constexpr unsigned kReasonSetActive = 10;
inline constexpr unsigned kReasonKillActive = 11;
inline constexpr long kActionNone = 0;
inline constexpr long kActionItemsChanged = 1;
inline constexpr uint32_t kItemChangedFlag = 0x8;

// Applies one callback to an item (selection and flags) and its value;
// returns the action the sheet should take.
long SyncItemValue(unsigned reason, int32_t& selection, uint32_t& flags, uint32_t& value);
