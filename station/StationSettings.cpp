/*
 * Copies each main-program setting from the settings store into the struct, one settings-table
 * entry per field, and writes back only the three remembered folders.
 */
#include "station/StationSettings.h"

#include "platform/SettingsTable.h"
#include "platform/SettingsStore.h"

void StationSettings::Read(const SettingsStore& store) {
  // Stored as read, so a value such as 24 stays 24 until start-up calls NormaliseFps.
  fps = store.Read(settings::kFps);
  outputDevice = store.Read(settings::kOutputDevice);
  monitorDevice = store.Read(settings::kMonitorDevice);
  outputDeviceId = store.Read(settings::kOutputDeviceId);
  monitorDeviceId = store.Read(settings::kMonitorDeviceId);
  defMixStyle = store.Read(settings::kDefMixStyle);
  remotePort = store.Read(settings::kRemotePort);
  audioFolder = store.Read(settings::kDefAudioFolder);
  playListFolder = store.Read(settings::kDefPlayListFolder);
  adListFolder = store.Read(settings::kDefAdListFolder);
  startUpProgram = store.Read(settings::kStartUpProgram);
  changeResolution = store.Read(settings::kChangeResolution);
  advertsLoadingType = store.Read(settings::kAdvertsLoadingType);
  keepPlayLog = store.Read(settings::kKeepPlayLog);
  outputLatencyMs = store.Read(settings::kOutputLatency);
  advertTiming = store.Read(settings::kAdvertTiming);
}

void StationSettings::SaveFolders(SettingsStore& store) const {
  // One write of name-value pairs, keyed by the same table entries Read looks up, so the next
  // start reads these folders back; no other field is saved here.
  store.WriteSettingValues({{QString::fromLatin1(settings::kDefAudioFolder.name), audioFolder},
                            {QString::fromLatin1(settings::kDefPlayListFolder.name), playListFolder},
                            {QString::fromLatin1(settings::kDefAdListFolder.name), adListFolder}});
}
