#include "mix/BlockPlanner.h"

#include <algorithm>
#include <optional>

namespace blockplan {

namespace {

// Songs to come are planned this much clear of half their length: their real starts
// come up to a watch tick later than planned, and the song then must still fit.
constexpr int64_t kPlanMarginMs = 1000;
// When nothing fits with the margins, the song on air may end this near its very half:
// a planning tick.
constexpr int64_t kAirMarginMs = 250;
// How far inside its bounds an early end is put, at most.
constexpr int64_t kSlackMs = 15000;
// A natural end of the song on air is taken only when it leaves the songs after it this
// much above their shortest run: each of their starts may come a watch tick late, and a
// plan at the very edge no longer fits once the first of them is on air.
constexpr int64_t kRoomMs = 5000;

// The least a song may play: half its length, with the margin.
int64_t HalfOf(int64_t lengthMs) { return (lengthMs + 1) / 2 + kHalfMarginMs; }

Decision PlanInOrder(const Input& in) {
  const int64_t start = in.untilStartMs;
  const int64_t fade = std::max(in.fadeMs, kMinFadeMs);
  const int64_t natural = std::max<int64_t>(0, in.toMixPointMs);
  // The song on air may end from here on: half of it played. An end sooner than a fade
  // takes comes when the fade is over, a little late.
  const int64_t earliest = std::min(natural, std::max<int64_t>(0, HalfOf(in.lengthMs) - in.playedMs));

  auto decide = [&](bool last, int64_t endIn) {
    Decision d;
    d.last = last;
    d.endInMs = endIn;
    if (endIn < natural && endIn - fade <= 0) {
      d.step = Step::FadeNow;
      d.fadeMs = std::max(endIn, kMinFadeMs);
    }
    return d;
  };

  // The song on air ends at the start by itself, or is faded out to end there.
  if (start >= natural - kOnTimeMs && start <= natural + kOnTimeMs) return decide(true, natural);
  if (start < natural && start >= earliest) return decide(true, start);

  // Songs to follow: with k of them the start is reachable when the song on air ends at x
  // with start - x between their shortest (each cut to half) and longest (each natural)
  // run. The first k that lets the song on air end naturally with room to spare wins;
  // else the one that cuts it least.
  auto search = [&](int64_t airEarliest, int64_t planMargin) -> std::optional<Decision> {
    int64_t shortest = 0, longest = 0;
    bool found = false;
    int64_t bestEnd = 0;
    for (const int64_t length : in.nextLengthsMs) {
      if (length <= 0) break;
      const int64_t half = HalfOf(length);
      shortest += half;
      longest += std::max(length - in.skipMs, half);
      const int64_t lo = std::max(airEarliest, start - longest - kOnTimeMs);
      const int64_t tightest = start - shortest - planMargin;
      const int64_t hi = std::min(natural, tightest);
      if (lo > hi) continue;
      if (hi == natural && tightest - natural >= kRoomMs) return decide(false, natural);
      // Not at the very edge: the songs after it would then all have to be cut to half,
      // and a tick's delay would leave them none to spare.
      const int64_t end = std::max(lo, hi - std::min((hi - lo) / 2, kSlackMs));
      if (!found || end > bestEnd) bestEnd = end;
      found = true;
    }
    if (!found) return std::nullopt;
    return decide(false, bestEnd);
  };
  if (const std::optional<Decision> d = search(earliest, kPlanMarginMs)) return *d;
  // A plan made with the margins can leave none once its songs have started a tick late
  // each. The margins give way before the start does: the song on air, whose place is
  // known to the frame, may then end a tick clear of its very half, and the songs after
  // it keep only the second on top of theirs.
  const int64_t airHalf = std::min(natural, std::max<int64_t>(0, (in.lengthMs + 1) / 2 + kAirMarginMs - in.playedMs));
  if (const std::optional<Decision> d = search(airHalf, 0)) return *d;

  // Nothing known fits. A song that runs past the start is faded there all the same; one
  // that ends before it is followed by the start itself when the next song would be cut
  // by more than half (that song is not started), else it runs and is judged anew.
  Decision d;
  if (natural > start) {
    d = decide(true, std::max<int64_t>(start, 0));
  } else {
    const bool nextTooLong = !in.nextLengthsMs.empty() && in.nextLengthsMs.front() > 0 &&
                             start - natural < HalfOf(in.nextLengthsMs.front());
    d = decide(nextTooLong, natural);
  }
  d.fallback = true;
  return d;
}

}  // namespace

Decision Plan(const Input& in) {
  const Decision inOrder = PlanInOrder(in);
  if (!inOrder.fallback || in.reorderRows <= 0) return inOrder;
  // A song further down may make a plan fit where the order cannot. The operator's order
  // is changed as little as may be: the song moved the fewest places wins, and of those
  // the one nearest the top that leaves the free deck as it is, then the one that takes
  // its place. Songs of unknown length are never moved or passed.
  const auto known = std::find_if(in.nextLengthsMs.begin(), in.nextLengthsMs.end(), [](int64_t l) { return l <= 0; });
  const int rows = int(std::min<std::ptrdiff_t>(known - in.nextLengthsMs.begin(), in.reorderRows + 1));
  Input moved = in;
  moved.reorderRows = 0;
  for (int places = 1; places < rows; ++places) {
    for (int i = 1; i <= rows - places; ++i) {
      const int to = i % (rows - places);  // 1, 2, ... and 0 last
      const int from = to + places;
      moved.nextLengthsMs = in.nextLengthsMs;
      std::rotate(moved.nextLengthsMs.begin() + to, moved.nextLengthsMs.begin() + from,
                  moved.nextLengthsMs.begin() + from + 1);
      Decision d = PlanInOrder(moved);
      if (d.fallback) continue;
      d.moveFrom = from;
      d.moveTo = to;
      return d;
    }
  }
  return inOrder;
}

int64_t FadeOutMs(int outSpeedStep, int mixTimerIntervalMs) {
  int position = 0;
  int64_t ticks = 0;
  for (int step = 1; position < 100; step += std::max(outSpeedStep, 0)) {
    position += step;
    ++ticks;
  }
  return ticks * std::max(mixTimerIntervalMs, 1);
}

}  // namespace blockplan
