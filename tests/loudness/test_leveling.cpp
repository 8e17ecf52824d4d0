// Each deck's gain as its clip loads, is measured, is replaced or closed, and as the
// settings change; over the real clip-analysis database and two fake decks.
#include "loudness/LoudnessLeveling.h"

#include "analysis/ClipAnalysisStore.h"
#include "support/FakeDecks.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each test gets its own temporary folder holding a fresh clip-analysis database, two fake decks,
// and leveling set on at a target of -18, so the gain is -18 less the clip's loudness, held by the
// peak ceiling.
struct LevelingTest : ::testing::Test {
  QTemporaryDir dir;
  std::unique_ptr<ClipAnalysisStore> store;
  FakeDecks decks;
  // The leveling is built over references to the decks and the store, so TearDown drops it (and
  // the spy on it) before those members go.
  std::unique_ptr<LoudnessLeveling> leveling;
  std::unique_ptr<QSignalSpy> applied;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    store = std::make_unique<ClipAnalysisStore>(dir.filePath(QStringLiteral("clip-analysis.sqlite")));
    leveling = std::make_unique<LoudnessLeveling>(decks, *store, LevelingSettings{true, -18});
    // Each recorded emission holds the deck number first and the gain in dB second; Gains reads
    // them in that order.
    applied = std::make_unique<QSignalSpy>(leveling.get(), &LoudnessLeveling::gainApplied);
  }
  void TearDown() override {
    applied.reset();
    leveling.reset();
  }
  // A file the store can key (it reads only its size and time).
  QString Clip(const char* name) {
    // Writing the name gives the file some bytes; if the open fails, the path is still returned,
    // with no file behind it.
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(name);
    return path;
  }
  void Load(int deck, const QString& path) {
    // OnClipLoading gets only the deck number, so the clip must already be in the fake deck for
    // the leveling to find its path.
    decks.LoadClip(deck, QStringLiteral("t"), path);
    leveling->OnClipLoading(deck);
  }
  // Until n gains in all were applied.
  bool WaitApplied(int n) { return QTest::qWaitFor([&] { return applied->size() >= n; }, 10000); }
  QList<double> Gains(int deck) const {
    QList<double> out;
    // Keeps only this deck's gains, in the order they were emitted.
    for (const QList<QVariant>& args : *applied)
      if (args[0].toInt() == deck) out << args[1].toDouble();
    return out;
  }
};

}  // namespace

TEST_F(LevelingTest, MeasuredClipGetsItsGainAndAnUnmeasuredOnePlaysAtZeroUntilMeasured) {
  const QString quiet = Clip("quiet.mp3");
  const QString fresh = Clip("fresh.mp3");
  // Target -18 less -30 gives +12, and the peak then sits at -8, under the ceiling, so the full
  // +12 applies.
  ASSERT_TRUE(store->Store(quiet, ClipLoudness{-30.0, -20.0}));
  Load(1, quiet);
  Load(2, fresh);
  // Two emissions are awaited because the unmeasured clip is also given a gain, 0.
  ASSERT_TRUE(WaitApplied(2));
  EXPECT_DOUBLE_EQ(decks.deck[1].clipGainDb, 12.0);
  EXPECT_DOUBLE_EQ(decks.deck[2].clipGainDb, 0.0);
  EXPECT_FALSE(leveling->Known(2).has_value());

  // The measuring stored it: the deck holding it is re-gained, the other left alone.
  ASSERT_TRUE(store->Store(fresh, ClipLoudness{-10.0, -0.5}));
  leveling->OnClipMeasured(fresh);
  ASSERT_TRUE(WaitApplied(3));
  EXPECT_DOUBLE_EQ(decks.deck[2].clipGainDb, -8.0);
  EXPECT_EQ(Gains(1), QList<double>{12.0});
  // No deck holds this clip, so within 200 ms no further gain is applied.
  leveling->OnClipMeasured(Clip("elsewhere.mp3"));
  QTest::qWait(200);
  EXPECT_EQ(applied->size(), 3);
}

TEST_F(LevelingTest, AnswerForAClipTheDeckNoLongerHoldsIsDropped) {
  const QString loud = Clip("loud.mp3");
  const QString next = Clip("next.mp3");
  // Loud would get -10 and next +2; only next's +2 may reach deck 1.
  ASSERT_TRUE(store->Store(loud, ClipLoudness{-8.0, 0.0}));
  ASSERT_TRUE(store->Store(next, ClipLoudness{-20.0, -10.0}));
  // Replaced before the first lookup came back.
  Load(1, loud);
  Load(1, next);
  // Closed before its lookup came back.
  Load(2, loud);
  decks.Reset(2);
  decks.deck[2].path.clear();
  leveling->OnClipClosed(2);
  ASSERT_TRUE(WaitApplied(1));
  // Leaves time for any stale answer to arrive before the checks.
  QTest::qWait(300);
  EXPECT_EQ(Gains(1), QList<double>{2.0});
  EXPECT_TRUE(Gains(2).isEmpty());
  EXPECT_DOUBLE_EQ(decks.deck[1].clipGainDb, 2.0);
  EXPECT_DOUBLE_EQ(decks.deck[2].clipGainDb, 0.0);
}

TEST_F(LevelingTest, NewSettingsRegainTheLoadedDecksAtOnce) {
  const QString a = Clip("a.mp3");
  const QString b = Clip("b.mp3");
  // Gains at -18: a gets +5 (peak -7) and b gets -6 (peak -7.5).
  ASSERT_TRUE(store->Store(a, ClipLoudness{-23.0, -12.0}));
  ASSERT_TRUE(store->Store(b, ClipLoudness{-12.0, -1.5}));
  Load(1, a);
  Load(2, b);
  ASSERT_TRUE(WaitApplied(2));
  EXPECT_DOUBLE_EQ(decks.deck[1].clipGainDb, 5.0);
  EXPECT_DOUBLE_EQ(decks.deck[2].clipGainDb, -6.0);

  leveling->SetSettings(LevelingSettings{true, -14});  // no event loop needed
  // The leveling reuses the loudness it already knows: at -14, a gets 9 and b gets -2.
  EXPECT_DOUBLE_EQ(decks.deck[1].clipGainDb, 9.0);
  EXPECT_DOUBLE_EQ(decks.deck[2].clipGainDb, -2.0);
  leveling->SetSettings(LevelingSettings{true, -5});
  // At -5, a would get 18; the ceiling allows only -1 less its -12 peak, which is 11.
  EXPECT_DOUBLE_EQ(decks.deck[1].clipGainDb, 11.0) << "held by the peak ceiling";
  // b would get 7; the ceiling allows -1 less -1.5, which is 0.5.
  EXPECT_DOUBLE_EQ(decks.deck[2].clipGainDb, 0.5);
  leveling->SetSettings(LevelingSettings{false, -5});
  EXPECT_DOUBLE_EQ(decks.deck[1].clipGainDb, 0.0);
  EXPECT_DOUBLE_EQ(decks.deck[2].clipGainDb, 0.0);
}

TEST_F(LevelingTest, AskAnswersLaterAndNotOnceItsContextIsGone) {
  const QString a = Clip("a.mp3");
  ASSERT_TRUE(store->Store(a, ClipLoudness{-23.0, -12.0}));
  // The outer optional records whether the callback ran, and the inner one whether the clip was
  // found.
  std::optional<std::optional<ClipLoudness>> got;
  QObject context;
  leveling->Ask(a, &context, [&](const std::optional<ClipLoudness>& found) { got = found; });
  EXPECT_FALSE(got.has_value()) << "answered on the caller's thread, inside Ask";
  ASSERT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 10000));
  ASSERT_TRUE(got->has_value());
  EXPECT_DOUBLE_EQ((*got)->integratedLufs, -23.0);

  int late = 0;
  {
    QObject gone;
    // Gone is destroyed at the end of this block, before its answer can be delivered.
    leveling->Ask(a, &gone, [&](const std::optional<ClipLoudness>&) { ++late; });
  }
  bool after = false;
  // b was never stored, so its answer is empty, and that is what sets after.
  leveling->Ask(Clip("b.mp3"), &context, [&](const std::optional<ClipLoudness>& found) { after = !found; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return after; }, 10000));
  EXPECT_EQ(late, 0);
}
