// What subscribes to a station's on-air events, composed beside the station object rather
// than inside it: the events themselves and each consumer (the play log's clip entries,
// nowplaying.json, the MPRIS player, the as-run log, the silence watch; the stream's title
// is the window's, over Events()). The program builds one over its station; a headless
// station in a test builds the same.
//
// Built before the station starts and gone before it goes. GUI thread only.
#pragma once

#include <memory>

class MprisService;
class NowPlayingFile;
class AsRunLog;
class OnAirEvents;
class PlayLogClips;
class SettingsStore;
class SilenceMonitor;
class Station;
class StationSilencePorts;

class StationOnAir {
 public:
  explicit StationOnAir(Station& station);
  // The clips still on air go off air (cut): the station is closing.
  ~StationOnAir();
  StationOnAir(const StationOnAir&) = delete;
  StationOnAir& operator=(const StationOnAir&) = delete;

  OnAirEvents& Events() { return *events_; }
  NowPlayingFile& NowPlaying() { return *nowPlaying_; }
  MprisService& Mpris() { return *mpris_; }
  AsRunLog& AsRun() { return *asRun_; }
  // The silence watch; nullptr when the engine has no main output to listen to (a fake).
  SilenceMonitor* Silence() { return silence_.get(); }
  // The consumers' settings read again (after Options APPLY).
  void ReadSettings();

 private:
  SettingsStore& settings_;
  std::unique_ptr<OnAirEvents> events_;
  std::unique_ptr<PlayLogClips> playLog_;
  std::unique_ptr<NowPlayingFile> nowPlaying_;
  std::unique_ptr<MprisService> mpris_;
  std::unique_ptr<AsRunLog> asRun_;
  std::unique_ptr<StationSilencePorts> silencePorts_;
  std::unique_ptr<SilenceMonitor> silence_;
};
