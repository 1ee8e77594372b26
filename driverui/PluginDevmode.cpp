/*
 * Builds, carries over and repairs the plug-in's private DEVMODE part. DevMode uses the default
 * for OEMDM_DEFAULT and the conversion for OEMDM_CONVERT and OEMDM_MERGE; on OEMDM_MERGE it also
 * validates after converting.
 */
#include "PluginDevmode.h"

#include <algorithm>
#include <cstring>

void DefaultPluginDevmode(PluginDevmode& out) {
  out = PluginDevmode{kPluginDevmodeSize, kPluginSignature, kPluginVersion, 0, 0};
}

void ConvertPluginDevmode(const PluginDevmode* in, PluginDevmode* out) {
  if (!in || !out) return;
  // Read the input before touching the output: the driver may hand one part as both.
  PluginDevmode incoming{};
  // The input is matched against the output's current signature. Example: with an input size of 12
  // and an output size of 20, min(12, 20, 20) = 12 bytes are copied, only the header, so both
  // values stay 0.
  const bool ours = in->dwSignature == out->dwSignature;
  if (ours) {
    const size_t count = std::min({static_cast<size_t>(in->dwSize), static_cast<size_t>(out->dwSize),
                                   static_cast<size_t>(kPluginDevmodeSize)});
    std::memcpy(&incoming, in, count);
    incoming.dwSignature = out->dwSignature;
  } else {
    incoming.dwSignature = kPluginSignature;
  }
  *out = incoming;
  out->dwVersion = kPluginVersion;
  out->dwSize = kPluginDevmodeSize;
}

void ValidatePluginDevmode(PluginDevmode& dm) {
  dm.dwSize = kPluginDevmodeSize;
  dm.dwSignature = kPluginSignature;
  dm.dwVersion = kPluginVersion;
  dm.dwDocValue = ItemValueOrZero(dm.dwDocValue);
  dm.dwAdvancedValue = ItemValueOrZero(dm.dwAdvancedValue);
}

// Example: 100 stays 100, and 101 becomes 0.
uint32_t ItemValueOrZero(uint32_t value) { return value > kMaxItemValue ? 0 : value; }
