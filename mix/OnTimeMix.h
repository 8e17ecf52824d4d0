// Starts advert blocks and day programs on their second: on every tick it plans the songs
// before the next timed start (BlockPlanner) and acts through what the mix engine offers:
// a fade-out of the song on air that ends in the mix, and the start's first clip put into
// the free deck once the song on air is the last one before it; when the songs in their
// order cannot reach the start, a later song moved up the list (TimedStarts). The watch
// still mixes every song that may end naturally. Without the automatic mix (MIX NEXT off, nothing on
// air) the start goes in at its lead time, as without this planning. GUI thread only.
#pragma once

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "mix/BlockPlanner.h"

class Clock;
class DeckControl;
class MixEngine;
struct MixSettings;

// The timed starts to come and the songs before them, as the station has them.
class TimedStarts {
 public:
  struct Due {
    QDateTime at;    // when its first clip is to start
    int64_t leadMs;  // how long before that it goes in when nothing is planned
  };
  virtual ~TimedStarts() = default;
  // The earliest start after now and no further off than horizonMs.
  virtual std::optional<Due> NextStart(const QDateTime& now, int64_t horizonMs) = 0;
  // That start goes in now: its first clip into the free deck. False when it was dropped
  // (a question answered Cancel).
  virtual bool Arm(const Due& due) = 0;
  // The lengths of the songs the list would load after the clip in the free deck, in
  // order, as far as they are known.
  virtual std::vector<int64_t> LengthsAfterNextMs() = 0;
  // Moves a song up so that a start can be on time: from and to count the songs to come,
  // 0 the clip in the free deck, then those LengthsAfterNextMs gives. The songs between
  // keep their order; a song moved to 0 is loaded into the free deck, and the clip there
  // follows it. False when the list may not be changed now; it is then left as it was.
  virtual bool MoveSongUp(int from, int to) = 0;
};

class OnTimeMix {
 public:
  // Planning starts this long before a start, so a long song is never begun that the
  // start would cut by more than half.
  static constexpr int64_t kHorizonMs = 30 * 60 * 1000;
  // How far down the list a song is looked for when the order cannot fill the time.
  static constexpr int kReorderRows = 20;

  OnTimeMix(DeckControl& decks, MixEngine& engine, const MixSettings& settings, const Clock& clock,
            TimedStarts& starts);

  void Tick();
  // The start put into the free deck and not yet on air, if any.
  std::optional<QDateTime> Armed() const { return armed_; }

 private:
  int OnAirDeck() const;  // the one deck playing, 0 when none or both
  bool IsAdvert(int deck) const;
  blockplan::Input PlanInput(int deck, int64_t untilMs, bool withNext);
  void Arm(const TimedStarts::Due& due, int onAirDeck);

  DeckControl& decks_;
  MixEngine& engine_;
  const MixSettings& settings_;
  const Clock& clock_;
  TimedStarts& starts_;
  std::optional<QDateTime> armed_;
  int armedDeck_ = 0;  // the deck on air when the start went in
  // The style's fade-out, worked out again only when the style's numbers change.
  std::pair<int, int> fadeFor_{-1, -1};
  int64_t fadeMs_ = blockplan::kMinFadeMs;
  bool inTick_ = false;
};
