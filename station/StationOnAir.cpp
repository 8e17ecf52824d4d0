#include "station/StationOnAir.h"

#include "audio/DecoderEngine.h"
#include "onair/OnAirEvents.h"
#include "onair/PlayLogClips.h"
#include "station/Station.h"

StationOnAir::StationOnAir(Station& station) {
  AppContext& ctx = station.Context();
  events_ = std::make_unique<OnAirEvents>(station.DeckSet(), ctx.clock, ctx.engine);
  playLog_ = std::make_unique<PlayLogClips>(*events_, ctx.playLog);
}

StationOnAir::~StationOnAir() {
  // The subscribers hear the last ends while they are all still here.
  events_->EndAll(AirEnd::Cut);
  playLog_.reset();
  events_.reset();
}
