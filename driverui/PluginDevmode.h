#pragma once
// The plug-in's private part of the driver's DEVMODE: 20 bytes, little-endian.
// The first three fields are the printer-driver kit's private-part header.
#include <cstdint>

struct PluginDevmode {
  uint32_t dwSize;
  uint32_t dwSignature;
  uint32_t dwVersion;
  uint32_t dwDocValue;       // the item on the plug-in's own document page
  uint32_t dwAdvancedValue;  // the item in the driver's advanced document settings
};
static_assert(sizeof(PluginDevmode) == 20, "the private part is 20 bytes on every architecture");

inline constexpr uint32_t kPluginDevmodeSize = sizeof(PluginDevmode);
inline constexpr uint32_t kPluginSignature = 0x4D534654;  // bytes "TFSM"
inline constexpr uint32_t kPluginVersion = 1;
inline constexpr uint32_t kMaxItemValue = 100;

// Header filled in, both values 0.
void DefaultPluginDevmode(PluginDevmode& out);

// Carries what the input holds of a part with our signature into the output
// (at most as many bytes as both parts claim to hold, never more than 20);
// any other input leaves both values 0. Either pointer may be null, and both
// may name the same part.
void ConvertPluginDevmode(const PluginDevmode* in, PluginDevmode* out);

// Restores the header and sets an out-of-range value to 0.
void ValidatePluginDevmode(PluginDevmode& dm);

// An item value as stored: 0 to 100 are kept, anything larger reads as 0.
uint32_t ItemValueOrZero(uint32_t value);
