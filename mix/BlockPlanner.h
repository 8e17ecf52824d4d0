// Plans the songs up to a timed start (an advert block, a day program) so that it starts on
// its second rather than when the song on air happens to end. Every song may end anywhere
// between half its length and its mix point: naturally at the mix point, or earlier with a
// fade-out. The planner looks along the songs the list will play next, in their order, for
// the number of them that can fill the time to the start, and says what to do with the
// song on air now: let it run, fade it out now, or treat it as the last one before the
// start. When no number of them fits in their order, it may name a later song to move up
// so that one does. It is asked again on every tick, so each song is judged with the time
// as it is.
// Pure arithmetic; no Qt, no decks.
#pragma once

#include <cstdint>
#include <vector>

namespace blockplan {

// No fade-out is shorter: a quicker one sounds like a fault on air.
inline constexpr int64_t kMinFadeMs = 2000;
// A natural end this near the start counts as on time: the watch that mixes runs twice a
// second, and the start may be late or early by up to two seconds.
inline constexpr int64_t kOnTimeMs = 1000;
// Kept on top of half a song's length, so rounding never cuts a song by more than half.
inline constexpr int64_t kHalfMarginMs = 1000;

struct Input {
  int64_t untilStartMs = 0;   // from now to the timed start
  int64_t playedMs = 0;       // of the song on air
  int64_t lengthMs = 0;       // of the song on air
  int64_t toMixPointMs = 0;   // from now to where the watch would mix it (its natural end)
  // The songs that would follow, in play order, as far as their lengths are known.
  std::vector<int64_t> nextLengthsMs;
  int64_t skipMs = 0;  // how long before its end a song is mixed
  int64_t fadeMs = kMinFadeMs;  // a fade-out's length
  // When the songs in their order cannot fill the time, a song at most this many places
  // down them may be moved up to make a plan fit; 0 never.
  int reorderRows = 0;
};

enum class Step {
  Run,      // nothing to do now: the song on air plays on
  FadeNow,  // start the fade-out now; the next clip comes in when it ends
};

struct Decision {
  Step step = Step::Run;
  // The song on air is the last one before the start: the start's first clip belongs in
  // the free deck now.
  bool last = false;
  // When the song on air is to end, from now; its natural end when it runs to its mix point.
  int64_t endInMs = 0;
  // The fade-out's length when step is FadeNow: never below kMinFadeMs.
  int64_t fadeMs = 0;
  // No plan fits the songs known: the song on air runs to its natural end (or, when that
  // is past the start, is faded at the start all the same).
  bool fallback = false;
  // The plan holds with the song at nextLengthsMs[moveFrom] moved up to stand at moveTo
  // (the others keep their order); moveFrom 0 when the order is kept. A song moved to 0
  // takes the place of the clip in the free deck, which then follows it.
  int moveFrom = 0;
  int moveTo = 0;
};

Decision Plan(const Input& in);

// How long the outgoing fader of a crossfade takes from full level to silence: ticks of
// the style's interval, its step growing by outStep each tick.
int64_t FadeOutMs(int outSpeedStep, int mixTimerIntervalMs);

}  // namespace blockplan
