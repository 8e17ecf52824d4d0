#include "silence/SilenceSettings.h"

#include <algorithm>

#include "platform/SettingsStore.h"
#include "platform/SettingsTable.h"

int SilenceSettings::ClampLevel(int db) {
  return std::clamp(db, settings::kSilenceLevelLowest, settings::kSilenceLevelHighest);
}

int SilenceSettings::ClampSeconds(int seconds) {
  return std::clamp(seconds, settings::kSilenceSecondsFewest, settings::kSilenceSecondsMost);
}

SilenceSettings SilenceSettings::Read(const SettingsStore& store) {
  SilenceSettings s;
  s.levelDb = ClampLevel(store.Read(settings::kSilenceLevel));
  s.seconds = ClampSeconds(store.Read(settings::kSilenceSeconds));
  s.fallbackList = store.Read(settings::kSilenceFallbackList);
  return s;
}
