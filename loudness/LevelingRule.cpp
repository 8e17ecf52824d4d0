/*
 * Turns a clip's stored loudness and the leveling settings into a playback gain, and into the
 * display line that shows the gain LevelingGainDb computes.
 */
#include "loudness/LevelingRule.h"

#include "platform/SettingsStore.h"
#include "platform/SettingsTable.h"

#include <algorithm>
#include <cmath>

LevelingSettings LevelingSettings::Read(const SettingsStore& store) {
  LevelingSettings s;
  s.on = store.Read(settings::kLoudnessLeveling);
  s.targetLufs = settings::ClampLoudnessTarget(store.Read(settings::kLoudnessTarget));
  return s;
}

double LevelingGainDb(const ClipLoudness& clip, const LevelingSettings& settings) {
  // A non-finite loudness, as silence gives, gets 0 dB.
  if (!settings.on || !std::isfinite(clip.integratedLufs)) return 0.0;
  double gain = settings.targetLufs - clip.integratedLufs;
  // Example: target -18 and a clip of -24 LUFS with a peak of -3 dBTP give 6 dB, limited to -1 -
  // (-3) = 2 dB.
  if (std::isfinite(clip.truePeakDb)) gain = std::min(gain, kPeakCeilingDb - clip.truePeakDb);
  return gain;
}

namespace {

QString Figure(double value) {
  if (!std::isfinite(value)) return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
  // Rounded to one decimal without a "-0.0".
  const double rounded = std::round(value * 10.0) / 10.0;
  // A value such as -0.04 rounds to -0.0, which compares equal to 0.0 and so prints as 0.0.
  return QString::number(rounded == 0.0 ? 0.0 : rounded, 'f', 1);
}

}  // namespace

QString LoudnessLine(const std::optional<ClipLoudness>& clip, const LevelingSettings& settings) {
  if (!clip) return QStringLiteral("Loudness: not measured yet");
  return QStringLiteral("Loudness: %1 LUFS, peak %2 dBTP, gain %3 dB")
      .arg(Figure(clip->integratedLufs), Figure(clip->truePeakDb), Figure(LevelingGainDb(*clip, settings)));
}
