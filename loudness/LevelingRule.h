// The even-loudness rule: what gain a measured clip plays at, and the line the clip
// information box shows for it. Pure functions; any thread.
#pragma once

#include "analysis/LoudnessMeter.h"

#include <QString>

#include <optional>

class SettingsStore;

struct LevelingSettings {
  bool on = true;
  int targetLufs = -18;
  // "Loudness Leveling" and "Loudness Target" (clamped to the table's range).
  static LevelingSettings Read(const SettingsStore& store);
  bool operator==(const LevelingSettings&) const = default;
};

// No clip's true peak is lifted above this (dBTP).
inline constexpr double kPeakCeilingDb = -1.0;

// target - loudness, but never more than lets the true peak reach the ceiling; 0 dB with
// leveling off and for a clip with no loudness to measure (silence).
double LevelingGainDb(const ClipLoudness& clip, const LevelingSettings& settings);

// "Loudness: -14.2 LUFS, peak -0.3 dBTP, gain -3.8 dB", or "Loudness: not measured yet".
QString LoudnessLine(const std::optional<ClipLoudness>& clip, const LevelingSettings& settings);
