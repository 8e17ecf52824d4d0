// The silence watch's view of a station: its decks, the M I X command, and the songs
// list's own load of a play list with its first clip into a free deck, as a day program's
// list goes in. GUI thread only.
#pragma once

#include "silence/SilencePorts.h"

class Station;

class StationSilencePorts final : public SilencePorts {
 public:
  explicit StationSilencePorts(Station& station) : station_(station) {}

  PlayerState DeckState(int deck) const override;
  uint32_t DeckPosition(int deck) const override;
  bool DeckOnMonitor(int deck) const override;
  void MixNow() override;
  int LoadFallback(const QString& path) override;

 private:
  Station& station_;
};
