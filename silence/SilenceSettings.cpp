/*
 * Reads the three settings, clamping the level and the seconds through the settings table; the
 * fallback list is taken as stored.
 */
#include "silence/SilenceSettings.h"

#include "platform/SettingsStore.h"
#include "platform/SettingsTable.h"

SilenceSettings SilenceSettings::Read(const SettingsStore& store) {
  SilenceSettings s;
  s.levelDb = settings::ClampSilenceLevel(store.Read(settings::kSilenceLevel));
  s.seconds = settings::ClampSilenceSeconds(store.Read(settings::kSilenceSeconds));
  s.fallbackList = store.Read(settings::kSilenceFallbackList);
  return s;
}
