// What the planning decides for the song on air before a timed start, case by case.
#include "mix/BlockPlanner.h"

#include <gtest/gtest.h>

namespace {

using blockplan::Step;

blockplan::Input Song(int64_t untilS, int64_t lengthS, int64_t playedS, std::vector<int64_t> nextS = {}) {
  blockplan::Input in;
  in.untilStartMs = untilS * 1000;
  in.lengthMs = lengthS * 1000;
  in.playedMs = playedS * 1000;
  in.skipMs = 6000;
  in.toMixPointMs = in.lengthMs - in.skipMs - in.playedMs;
  in.fadeMs = 2000;
  for (const int64_t s : nextS) in.nextLengthsMs.push_back(s * 1000);
  return in;
}

TEST(BlockPlanner, DecidesForTheSongOnAir) {
  struct Case {
    const char* name;
    blockplan::Input in;
    Step step;
    bool last;
    int64_t endInMs;
  };
  const Case cases[] = {
      // Its mix point falls on the start: the watch mixes the block in.
      {"ends on the start", Song(60, 200, 134), Step::Run, true, 60000},
      {"ends within a second", Song(61, 200, 134), Step::Run, true, 60000},
      // Runs past the start: faded so that it ends on it, the fade begun at start - fade.
      {"runs past, fade later", Song(60, 240, 100), Step::Run, true, 60000},
      {"runs past, fade now", Song(2, 240, 150), Step::FadeNow, true, 2000},
      // Ends 90 s before; the next song of 150 s plays into the start, cut by 60 s.
      {"next song fills the gap", Song(90 + 34, 240, 200, {150, 200}), Step::Run, false, 34000},
      // Ends 30 s before; the next song of 200 s would lose 170 s: it is not started, the
      // start follows this song.
      {"next song too long", Song(30 + 34, 240, 200, {200, 200}), Step::Run, true, 34000},
      // Ending naturally would leave the next song of 240 s too little; this one is faded
      // 81 s early instead (some room to spare on top of the least), so that the next one
      // loses no more than half.
      {"faded early to make room", Song(250, 300, 100, {240}), Step::Run, false, 113000},
      // Ending naturally would leave the next two songs (200 s, 300 s) no more than the
      // least they may play: once the first of them started a watch tick late, nothing
      // would fit and the start would follow it minutes early. This one is faded 15 s
      // early instead, so that they have room.
      {"natural end leaves no room", Song(447, 200, 0, {200, 300}), Step::Run, false, 179000},
      // With a second in hand for each song nothing fits any more (the songs before were
      // planned that tightly and started late); both songs still fit their halves. This
      // one ends a little clear of its half and the next of 400 s plays into the start,
      // rather than the start following this one 128 s early.
      {"the margins give way first", Song(282, 160, 0, {400}), Step::Run, false, 80625},
      // Three songs follow naturally and the third is cut at the start.
      {"several songs ahead", Song(700, 200, 100, {180, 200, 300}), Step::Run, false, 94000},
      // Already too far into the start: a song started before any plan is faded anyway.
      {"started too long ago", Song(30, 600, 100), Step::Run, true, 30000},
  };
  for (const Case& c : cases) {
    const blockplan::Decision d = blockplan::Plan(c.in);
    EXPECT_EQ(d.step, c.step) << c.name;
    EXPECT_EQ(d.last, c.last) << c.name;
    EXPECT_EQ(d.endInMs, c.endInMs) << c.name;
    if (d.step == Step::FadeNow) {
      EXPECT_GE(d.fadeMs, blockplan::kMinFadeMs) << c.name;
    }
  }
}

TEST(BlockPlanner, MovesALaterSongUpOnlyWhenTheOrderCannotFill) {
  struct Case {
    const char* name;
    blockplan::Input in;
    int moveFrom, moveTo;
  };
  const auto reorder = [](blockplan::Input in, int rows) {
    in.reorderRows = rows;
    return in;
  };
  const Case cases[] = {
      // The order fits: nothing moves even though a move would also fit.
      {"order fits", reorder(Song(700, 200, 100, {180, 200, 300}), 20), 0, 0},
      // Ends 15 s at the most before the start; the 418 s song in the free deck would lose
      // more than half. The 143 s song behind it takes its place, and the 418 s one follows.
      {"into the free deck", reorder(Song(368, 357, 0, {418, 143, 212}), 20), 1, 0},
      // 250 s to fill: the free deck's 122 s song runs out short and, with the 600 s one
      // after it, overruns even at half. A 180 s song two rows down moves up behind the
      // free deck's clip: the fewest places that fit.
      {"behind the free deck", reorder(Song(254, 240, 230, {122, 600, 400, 180, 150}), 20), 3, 1},
      // The only song that fits is further down than the look-ahead: the order is kept.
      {"beyond the look-ahead", reorder(Song(368, 357, 0, {418, 410, 400, 143}), 2), 0, 0},
      // Without the look-ahead nothing moves.
      {"look-ahead off", Song(368, 357, 0, {418, 143, 212}), 0, 0},
      // A song of unknown length ends what may be moved or passed.
      {"unknown length", reorder(Song(368, 357, 0, {418, 0, 143}), 20), 0, 0},
  };
  for (const Case& c : cases) {
    const blockplan::Decision d = blockplan::Plan(c.in);
    EXPECT_EQ(d.moveFrom, c.moveFrom) << c.name;
    EXPECT_EQ(d.moveTo, c.moveTo) << c.name;
    // A move is made only for a plan that fits; else the order's fallback stands.
    EXPECT_EQ(d.fallback, c.moveFrom == 0 && blockplan::Plan(reorder(c.in, 0)).fallback) << c.name;
    if (d.moveFrom > 0) {
      EXPECT_TRUE(blockplan::Plan(reorder(c.in, 0)).fallback) << c.name;
    }
  }
}

TEST(BlockPlanner, FadeOutLengthOfAStyle) {
  struct Case {
    int outStep;
    int interval;
    int64_t ms;
  };
  // One fader step a tick: a hundred ticks. Steps of 1, 4, 7, ...: nine ticks.
  for (const Case c : {Case{0, 10, 1000}, Case{0, 25, 2500}, Case{3, 25, 225}, Case{0, 0, 100}})
    EXPECT_EQ(blockplan::FadeOutMs(c.outStep, c.interval), c.ms) << c.outStep << "/" << c.interval;
}

}  // namespace
