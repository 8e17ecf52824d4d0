// The silence watch's three settings as read from the settings store, each brought into
// the range the settings table gives it.
#pragma once

#include <QString>

class SettingsStore;

struct SilenceSettings {
  int levelDb = -45;
  int seconds = 10;
  QString fallbackList;  // as stored (a Windows path is resolved when it is loaded)

  static SilenceSettings Read(const SettingsStore& store);
};
