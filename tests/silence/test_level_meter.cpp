// The level the silence watch judges: RMS over 400 ms in dBFS, every 100 ms, and the
// thread's reading of the main output's tap into turns (silent since, sound back).
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "audio/OutputTap.h"
#include "silence/LevelMeter.h"
#include "silence/LevelWatch.h"
#include "silence/SilenceSignal.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = kRate / 10;

// Feeds the frames in blocks of 10 ms, as an output renders them; every level measured.
std::vector<double> Levels(LevelMeter& m, const std::vector<float>& frames) {
  std::vector<double> levels;
  const int total = int(frames.size() / 2);
  for (int at = 0; at < total;) {
    const int n = m.Add(frames.data() + size_t(at) * 2, std::min(441, total - at));
    at += n;
    if (m.BlockDone()) levels.push_back(m.LevelDb());
  }
  return levels;
}

TEST(LevelMeter, ReadsTheRmsOfBothChannelsInDbfs) {
  struct Case {
    const char* name;
    std::vector<float> signal;
    double db;
  };
  const Case cases[] = {
      {"full-scale sine", SineBlock(kRate, kRate, 997, 0.0), -3.01},
      {"sine peaking at -40 dBFS (-40 LUFS at 1 kHz)", SineBlock(kRate, kRate, 997, -40.0), -43.01},
      {"steady -45 dBFS", SteadyBlock(kRate, -45.0), -45.0},
      {"digital silence", SteadyBlock(kRate, -300.0), LevelMeter::kFloorDb},
  };
  for (const Case& c : cases) {
    LevelMeter m;
    m.Reset(kRate);
    const std::vector<double> levels = Levels(m, c.signal);
    ASSERT_EQ(levels.size(), 10u) << c.name;
    EXPECT_NEAR(levels.back(), c.db, 0.05) << c.name;
  }
}

TEST(LevelMeter, SilenceReadsSilentOnlyOnceTheWholeWindowIsQuiet) {
  // A second at -20 dBFS, then nothing: the 400 ms window still holds sound for three
  // blocks and is empty from the fourth.
  std::vector<float> signal = SteadyBlock(kRate, -20.0);
  const std::vector<float> quiet = SteadyBlock(kRate, -300.0);
  signal.insert(signal.end(), quiet.begin(), quiet.end());
  LevelMeter m;
  m.Reset(kRate);
  const std::vector<double> levels = Levels(m, signal);
  ASSERT_EQ(levels.size(), 20u);
  for (int i = 10; i < 13; ++i) EXPECT_GT(levels[size_t(i)], -45.0) << "block " << i;
  EXPECT_EQ(levels[13], LevelMeter::kFloorDb);
}

TEST(LevelMeter, FramesKnownByTheirPeakCountAsASteadySignalAtIt) {
  for (const float peak : {0.5f, 0.001f}) {
    LevelMeter m;
    m.Reset(kRate);
    double level = 0.0;
    for (int64_t left = 5 * kBlock; left > 0;) {
      left -= m.AddPeak(left, peak);
      if (m.BlockDone()) level = m.LevelDb();
    }
    EXPECT_NEAR(level, 20.0 * std::log10(peak), 0.01) << peak;
  }
}

// The reader's side: a tap fed here, the watch polled with the time of the audio fed.
class LevelWatchTest : public ::testing::Test {
 protected:
  LevelWatchTest() : watch(tap.Open(LevelWatch::kRingFrames)), silent(&watch, &LevelWatch::silenceStarted),
                     sound(&watch, &LevelWatch::soundBack) {}

  // ms of a steady signal at db, rendered and read in 100 ms steps.
  void Play(int ms, double db) {
    for (int left = ms; left > 0; left -= 100) {
      const std::vector<float> block = SteadyBlock(kBlock, db);
      tap.Feed(block.data(), kBlock, kRate);
      now += 100;
      watch.Poll(now);
    }
  }
  qint64 At(const QSignalSpy& spy, int i) const { return spy.at(i).at(0).toLongLong(); }

  OutputTap tap;
  LevelWatch watch;
  QSignalSpy silent;
  QSignalSpy sound;
  qint64 now = 1'000'000;
};

TEST_F(LevelWatchTest, TellsOnlyTheTurnsWithTheTimeOfTheBlockThatMadeThem) {
  const qint64 start = now;
  Play(2000, -20.0);
  Play(3000, -70.0);
  Play(1000, -20.0);
  ASSERT_EQ(silent.count(), 1);
  ASSERT_EQ(sound.count(), 1);
  // Known silent once the 400 ms window behind the fall holds nothing else.
  EXPECT_GE(At(silent, 0), start + 2000);
  EXPECT_LE(At(silent, 0), start + 2000 + 400);
  EXPECT_GE(At(sound, 0), start + 5000);
  EXPECT_LE(At(sound, 0), start + 5000 + 100);
}

TEST_F(LevelWatchTest, TheLineIsTheSetLevel) {
  // A quiet passage at -43 dBFS is sound at the default line and silence at -40.
  Play(1000, -43.0);
  EXPECT_EQ(silent.count(), 0);
  watch.SetLevel(-40.0);
  Play(500, -43.0);
  EXPECT_EQ(silent.count(), 1);
}

TEST_F(LevelWatchTest, AudioLostFromTheTapCountsByItsPeak) {
  // A reader whose ring holds one block: what does not fit is lost, and comes back as a
  // gap with its peak before the next block that fits.
  LevelWatch small(tap.Open(8192));  // one block of 4410 frames, not two
  QSignalSpy smallSilent(&small, &LevelWatch::silenceStarted);
  QSignalSpy smallSound(&small, &LevelWatch::soundBack);
  const auto feed = [&](int blocks, double db) {
    for (int i = 0; i < blocks; ++i) {
      const std::vector<float> block = SteadyBlock(kBlock, db);
      tap.Feed(block.data(), kBlock, kRate);
    }
  };
  feed(1, -80.0);
  small.Poll(now += 100);
  ASSERT_EQ(smallSilent.count(), 1);
  feed(1, -80.0);
  feed(5, -10.0);  // a loud burst, lost
  small.Poll(now += 600);
  EXPECT_EQ(smallSound.count(), 0);
  feed(1, -80.0);  // comes after the burst's gap
  small.Poll(now += 100);
  EXPECT_EQ(smallSound.count(), 1) << "a loud gap is sound";
  feed(1, -80.0);
  feed(5, -80.0);  // a quiet gap
  small.Poll(now += 600);
  feed(4, -80.0);
  small.Poll(now += 400);
  EXPECT_EQ(smallSilent.count(), 2) << "a quiet gap is silence";
}

TEST_F(LevelWatchTest, NoAudioAtAllForASecondIsSilenceSinceTheLastAudio) {
  Play(500, -20.0);
  const qint64 lastAudio = now;
  watch.Poll(now += 900);
  EXPECT_EQ(silent.count(), 0);
  watch.Poll(now += 200);
  ASSERT_EQ(silent.count(), 1);
  EXPECT_EQ(At(silent, 0), lastAudio);
  Play(500, -20.0);
  EXPECT_EQ(sound.count(), 1);
}

}  // namespace
