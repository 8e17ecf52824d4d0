// What subscribes to a station's on-air events, composed beside the station object rather
// than inside it: the events themselves and each consumer (the play log's clip entries,
// nowplaying.json, the MPRIS player; later the stream's title, the as-run log, the silence
// watch). The program builds one over its station; a headless station in a test builds the
// same.
//
// Built before the station starts and gone before it goes. GUI thread only.
#pragma once

#include <memory>

class MprisService;
class NowPlayingFile;
class OnAirEvents;
class PlayLogClips;
class Station;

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

 private:
  std::unique_ptr<OnAirEvents> events_;
  std::unique_ptr<PlayLogClips> playLog_;
  std::unique_ptr<NowPlayingFile> nowPlaying_;
  std::unique_ptr<MprisService> mpris_;
};
