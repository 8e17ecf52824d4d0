#include "station/StationOnAir.h"

#include "asrun/AsRunLog.h"
#include "audio/DecoderEngine.h"
#include "onair/OnAirEvents.h"
#include "onair/PlayLogClips.h"
#include "station/Station.h"

StationOnAir::StationOnAir(Station& station) {
  AppContext& ctx = station.Context();
  events_ = std::make_unique<OnAirEvents>(station.DeckSet(), ctx.clock, ctx.engine);
  playLog_ = std::make_unique<PlayLogClips>(*events_, ctx.playLog);
  asRun_ = std::make_unique<AsRunLog>(*events_, station.AdvertSet(), station.Programs(), station.Songs(), ctx.clock,
                                      ctx.playLog, ctx.startFolder);
}

StationOnAir::~StationOnAir() {
  // The subscribers hear the last ends while they are all still here.
  events_->EndAll(AirEnd::Cut);
  asRun_.reset();
  playLog_.reset();
  events_.reset();
}
