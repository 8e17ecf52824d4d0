// The gain a measured clip plays at, and the clip information box's line for it.
#include "loudness/LevelingRule.h"

#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

// Stands for the loudness and peak of silence, -inf LUFS and -inf dBTP.
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Case {
  const char* name;
  double lufs;
  double peak;
  LevelingSettings settings;
  double gain;
};

}  // namespace

// Gain is the lesser of target less loudness and ceiling less peak: -30 at -6 would get +12, but
// the ceiling -1 less -6 allows only +5.
TEST(LevelingRule, GainIsTargetLessLoudnessHeldByThePeakCeiling) {
  const LevelingSettings standard{true, -18};
  const Case cases[] = {
      {"loud clip comes down", -8.0, -0.2, standard, -10.0},
      {"quiet clip with room comes up in full", -35.0, -20.0, standard, 17.0},
      {"quiet clip held where its peak meets -1 dBTP", -30.0, -6.0, standard, 5.0},
      {"peak already over the ceiling: brought down to it even below target", -20.0, 0.5, standard, -1.5},
      {"exactly at target", -18.0, -3.0, standard, 0.0},
      {"silence stays as it is", -kInf, -kInf, standard, 0.0},
      {"no loudness but a peak (clicks in silence)", -kInf, -3.0, standard, 0.0},
      {"leveling off", -35.0, -20.0, LevelingSettings{false, -18}, 0.0},
      {"another target", -23.0, -10.0, LevelingSettings{true, -14}, 9.0},
      {"another target, capped", -23.0, -6.0, LevelingSettings{true, -14}, 5.0},
  };
  // SCOPED_TRACE puts the case's name into any failure message from this pass.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(LevelingGainDb(ClipLoudness{c.lufs, c.peak}, c.settings), c.gain);
    // Whatever the rule gives, the clip's peak never ends above the ceiling.
    if (std::isfinite(c.peak) && c.settings.on && std::isfinite(c.lufs)) {
      // The 1e-9 allows for rounding when the peak lands exactly on the ceiling, as in -10 + 9.
      EXPECT_LE(c.peak + LevelingGainDb(ClipLoudness{c.lufs, c.peak}, c.settings), kPeakCeilingDb + 1e-9);
    }
  }
}

TEST(LevelingRule, BoxLineShowsFiguresToOneDecimalAndTheGainOfTheSettings) {
  const LevelingSettings standard{true, -18};
  // Gain -18 less -14.23 is -3.77, shown as -3.8.
  EXPECT_EQ(LoudnessLine(ClipLoudness{-14.23, -0.34}, standard),
            QStringLiteral("Loudness: -14.2 LUFS, peak -0.3 dBTP, gain -3.8 dB"));
  EXPECT_EQ(LoudnessLine(std::nullopt, standard), QStringLiteral("Loudness: not measured yet"));
  // Here the gain is +0.04, shown as 0.0.
  EXPECT_EQ(LoudnessLine(ClipLoudness{-18.04, -9.0}, standard),
            QStringLiteral("Loudness: -18.0 LUFS, peak -9.0 dBTP, gain 0.0 dB"));  // never "-0.0"
  EXPECT_EQ(LoudnessLine(ClipLoudness{-kInf, -kInf}, standard),
            QStringLiteral("Loudness: -inf LUFS, peak -inf dBTP, gain 0.0 dB"));
  // Off, the measured figures are still shown, with a gain of 0.0.
  EXPECT_EQ(LoudnessLine(ClipLoudness{-14.2, -0.3}, LevelingSettings{false, -18}),
            QStringLiteral("Loudness: -14.2 LUFS, peak -0.3 dBTP, gain 0.0 dB"));
}

TEST(LevelingRule, SettingsReadWithDefaultsAndTheTargetKeptInRange) {
  QTemporaryDir dir;
  SettingsStore store(dir.filePath(QStringLiteral("KORVO XA.ini")));
  // With nothing written yet, both values come back as their defaults.
  EXPECT_EQ(LevelingSettings::Read(store), (LevelingSettings{true, -18}));
  const struct {
    const char* leveling;
    const char* target;
    LevelingSettings read;
  } cases[] = {
      {"0", "-23", {false, -23}},
      {"1", "-60", {true, -31}},
      {"1", "0", {true, -5}},
      {"yes", "-14", {false, -14}},  // a switch is on only for "1"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    // Both keys are written on each pass, so no pass reads a value left by the one before.
    store.WriteSettingValue(QStringLiteral("Loudness Leveling"), QString::fromLatin1(c.leveling));
    store.WriteSettingValue(QStringLiteral("Loudness Target"), QString::fromLatin1(c.target));
    EXPECT_EQ(LevelingSettings::Read(store), c.read);
  }
}
