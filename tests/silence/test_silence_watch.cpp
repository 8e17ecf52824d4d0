// The silence watch's decisions, from a level series fed through the main output's tap
// and on-air events at set times, on a clock of the test's own: what it logs and when,
// when it mixes on, when it plays the fallback list, and the quiet moments that are no
// one's dead air (intros, fades, quiet music, the operator's pause or stop, the gap
// between clips, a deck on the monitor output).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include "audio/OutputTap.h"
#include "platform/Clock.h"
#include "platform/PlayLog.h"
#include "silence/LevelWatch.h"
#include "silence/SilenceWatch.h"
#include "silence/SilenceSignal.h"

namespace {

constexpr int kRate = 44100;
constexpr qint64 kStepMs = 100;

// A stretch of the main output's level: steady, or a straight fade from one level to
// another.
struct Level {
  qint64 ms;
  double db;
  std::optional<double> toDb = std::nullopt;
};

enum class Act {
  OnAir,    // the deck's clip goes on air (its PLAY, the mix)
  Ends,     // it plays to its end
  Pause,    // the operator's pause
  Stop,     // the operator's "P"
  Freeze,   // the deck goes on saying it plays, its position no longer moves
  Monitor,  // the deck is routed to the monitor output
};

struct Event {
  qint64 at;
  Act act;
  int deck;
  const char* path = "";
};

struct Entry {
  const char* event;
  const char* detail;
  qint64 earliest;  // ms into the case
  qint64 latest;
};

struct Case {
  const char* name;
  std::vector<Level> level;  // from 0 on; the last level lasts
  std::vector<Event> events;
  qint64 until;
  std::vector<Entry> expected;  // the "ERR" entries, in order
  bool nextClipSounds = true;   // what a mix brings in
  const char* fallback = "";
  bool fallbackReadable = true;
  bool fallbackSounds = true;
};

// The station as the watch sees it: two decks whose positions move while they play, a
// mix that brings the other deck's clip in, a fallback list that loads into a free deck.
class FakeStation final : public SilencePorts {
 public:
  PlayerState DeckState(int deck) const override { return decks[deck - 1].state; }
  uint32_t DeckPosition(int deck) const override { return decks[deck - 1].position; }
  bool DeckOnMonitor(int deck) const override { return decks[deck - 1].monitor; }

  void MixNow() override {
    mixes.push_back(now);
    const int in = fallbackDeck != 0 ? fallbackDeck : (decks[0].clip ? 2 : 1);
    const QString path = fallbackDeck != 0 ? QStringLiteral("fallback 1") : QStringLiteral("next %1").arg(mixes.size());
    const bool sounds = fallbackDeck != 0 ? fallbackSounds : nextClipSounds;
    fallbackDeck = 0;
    if (decks[2 - in].clip) End(3 - in, AirEnd::Faded, PlayerState::Paused);
    GoOnAir(in, path);
    if (sounds) soundFrom = now + 300;
  }
  int LoadFallback(const QString& path) override {
    fallbacks << path;
    if (!fallbackReadable) return 0;
    fallbackDeck = decks[0].clip ? 2 : 1;
    decks[fallbackDeck - 1].state = PlayerState::Paused;
    return fallbackDeck;
  }

  void GoOnAir(int deck, const QString& path) {
    Deck& d = decks[deck - 1];
    d.clip = OnAirClip{};
    d.clip->serial = ++serial;
    d.clip->deck = deck;
    d.clip->path = path;
    d.state = PlayerState::Playing;
    d.frozen = false;
    watch->OnClipOnAir(*d.clip);
  }
  void End(int deck, AirEnd how, PlayerState state, bool paused = false) {
    Deck& d = decks[deck - 1];
    d.state = state;
    if (!d.clip) return;
    OffAirClip off;
    off.clip = *d.clip;
    off.how = how;
    off.paused = paused;
    d.clip.reset();
    watch->OnClipOffAir(off);
  }
  void Advance() {
    for (Deck& d : decks) {
      if (d.state == PlayerState::Playing && !d.frozen) d.position += 3;
    }
  }

  struct Deck {
    PlayerState state = PlayerState::None;
    uint32_t position = 0;
    bool frozen = false;
    bool monitor = false;
    std::optional<OnAirClip> clip;
  };
  Deck decks[2];
  SilenceWatch* watch = nullptr;
  qint64 now = 0;
  quint64 serial = 0;
  bool nextClipSounds = true;
  bool fallbackReadable = true;
  bool fallbackSounds = true;
  int fallbackDeck = 0;
  qint64 soundFrom = -1;  // a mix brought sound in from here
  std::vector<qint64> mixes;
  QStringList fallbacks;
};

double LevelAt(const std::vector<Level>& levels, qint64 t) {
  qint64 from = 0;
  for (const Level& l : levels) {
    if (t < from + l.ms) {
      if (!l.toDb) return l.db;
      return l.db + (*l.toDb - l.db) * double(t - from) / double(l.ms);
    }
    from += l.ms;
  }
  return levels.back().toDb.value_or(levels.back().db);
}

struct Logged {
  QString event;
  QString detail;
  qint64 at;
};

// Runs the case in steps of 100 ms from 0 to its end; the play log's "ERR" entries with
// the moment each was written.
std::vector<Logged> Play(const Case& c, FakeStation& station) {
  QTemporaryDir dir;
  FixedClock clock(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
  PlayLog log(clock, dir.path() + u'/');
  log.SetEnabled(true);
  OutputTap tap;
  const qint64 base = 5'000'000;  // the steady clock is anything but 0
  SilenceWatch watch(station, log, [&] { return base + station.now; });
  SilenceSettings settings;
  settings.fallbackList = QString::fromLatin1(c.fallback);
  watch.SetSettings(settings);
  LevelWatch level(tap.Open(LevelWatch::kRingFrames));
  QObject::connect(&level, &LevelWatch::silenceStarted, &watch, &SilenceWatch::OnSilence);
  QObject::connect(&level, &LevelWatch::soundBack, &watch, &SilenceWatch::OnSound);
  station.watch = &watch;
  station.nextClipSounds = c.nextClipSounds;
  station.fallbackReadable = c.fallbackReadable;
  station.fallbackSounds = c.fallbackSounds;

  std::vector<Logged> logged;
  qsizetype lines = 0;
  for (qint64 t = 0; t <= c.until; t += kStepMs) {
    station.now = t;
    for (const Event& e : c.events) {
      if (e.at != t) continue;
      switch (e.act) {
        case Act::OnAir: station.GoOnAir(e.deck, QString::fromLatin1(e.path)); break;
        case Act::Ends: station.End(e.deck, AirEnd::Complete, PlayerState::AtEnd); break;
        case Act::Pause: station.End(e.deck, AirEnd::Cut, PlayerState::Paused, true); break;
        case Act::Stop: station.End(e.deck, AirEnd::Cut, PlayerState::None); break;
        case Act::Freeze: station.decks[e.deck - 1].frozen = true; break;
        case Act::Monitor: station.decks[e.deck - 1].monitor = true; break;
      }
    }
    const double db = station.soundFrom >= 0 && t >= station.soundFrom ? -20.0 : LevelAt(c.level, t);
    const std::vector<float> block = SteadyBlock(kRate / 10, db);
    tap.Feed(block.data(), kRate / 10, kRate);
    level.Poll(base + t);
    station.Advance();
    watch.Check();

    QFile file(log.FilePath());
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QStringList all = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (; lines < all.size(); ++lines) {
      const QStringList f = all[lines].split(QStringLiteral("\",\""));
      if (f.size() == 5) logged.push_back({f[3], f[4].chopped(1), t});
    }
  }
  return logged;
}

const Case kCases[] = {
    {"a quiet intro", {{8000, -60}, {1, -20}}, {{0, Act::OnAir, 1, "intro"}}, 30000, {}},
    {"a fade into the next clip, which starts quietly",
     {{10000, -20}, {8000, -20, -80}, {4000, -55}, {1, -20}},
     {{0, Act::OnAir, 1, "fading"}, {16000, Act::OnAir, 2, "next"}, {17000, Act::Ends, 1}},
     35000,
     {}},
    {"music at -40 LUFS, dipping below the line for up to nine seconds",
     {{2000, -41}, {4000, -47}, {1000, -43}, {6000, -49}, {3000, -40}, {9000, -48}, {1000, -42}, {8000, -46},
      {1, -41}},
     {{0, Act::OnAir, 1, "quiet"}},
     40000,
     {}},
    {"25 s of silence inside a clip: the next clip comes in and sounds",
     {{5000, -20}, {25000, -90}, {1, -20}},
     {{0, Act::OnAir, 1, "hidden track"}},
     40000,
     {{"SILENCE ON AIR", "hidden track", 15000, 15700}},
     true,
     "/lists/fallback.prl"},
    {"the next clip is silent too: the fallback list",
     {{5000, -20}, {1, -90}},
     {{0, Act::OnAir, 1, "hidden track"}},
     40000,
     {{"SILENCE ON AIR", "hidden track", 15000, 15700},
      {"SILENCE FALLBACK", "/lists/fallback.prl", 20000, 20700}},
     false,
     "/lists/fallback.prl"},
    {"no fallback list: the watch moves on again after the set seconds",
     {{5000, -20}, {1, -90}},
     {{0, Act::OnAir, 1, "hidden track"}},
     35000,
     {{"SILENCE ON AIR", "hidden track", 15000, 15700}, {"SILENCE ON AIR", "next 1", 30000, 31400}},
     false},
    {"the fallback list is silent as well: it is played once, then the watch moves on",
     {{5000, -20}, {1, -90}},
     {{0, Act::OnAir, 1, "hidden track"}},
     47000,
     {{"SILENCE ON AIR", "hidden track", 15000, 15700},
      {"SILENCE FALLBACK", "/lists/fallback.prl", 20000, 20700},
      {"SILENCE ON AIR", "fallback 1", 30000, 31400},
      {"SILENCE ON AIR", "next 3", 45000, 46500}},
     false,
     "/lists/fallback.prl",
     true,
     false},
    {"a fallback list that cannot be read",
     {{5000, -20}, {1, -90}},
     {{0, Act::OnAir, 1, "hidden track"}},
     25000,
     {{"SILENCE ON AIR", "hidden track", 15000, 15700},
      {"SILENCE FALLBACK", "/lists/gone.prl", 20000, 20700},
      {"SILENCE FALLBACK NOT LOADED", "/lists/gone.prl", 20000, 20700}},
     false,
     "/lists/gone.prl",
     false},
    {"the operator pauses the silent clip",
     {{5000, -20}, {1, -90}},
     {{0, Act::OnAir, 1, "paused"}, {8000, Act::Pause, 1}},
     40000,
     {}},
    {"the operator stops both decks",
     {{2000, -20}, {1, -90}},
     {{0, Act::OnAir, 1, "one"}, {1000, Act::OnAir, 2, "two"}, {3000, Act::Stop, 1}, {4000, Act::Stop, 2}},
     40000,
     {}},
    {"the gap of a mix: a quiet end, nothing on air, a quiet start",
     {{9000, -20}, {14000, -90}, {1, -20}},
     {{0, Act::OnAir, 1, "ending"}, {12000, Act::Ends, 1}, {15000, Act::OnAir, 2, "next"}},
     40000,
     {}},
    {"a deck that says it plays while its position stands still",
     {{6000, -20}, {1, -90}},
     {{0, Act::OnAir, 1, "stuck"}, {6000, Act::Freeze, 1}},
     30000,
     {{"PLAYER STALLED ON AIR", "stuck", 10900, 11400}}},
    {"a deck on the monitor output is not on air",
     {{1, -90}},
     {{0, Act::Monitor, 1}, {0, Act::OnAir, 1, "preview"}},
     40000,
     {}},
};

TEST(SilenceWatch, ActsOnDeadAirOnlyAndInTime) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FakeStation station;
    const std::vector<Logged> logged = Play(c, station);
    QStringList seen;
    for (const Logged& l : logged) seen << QStringLiteral("%1 %2 at %3").arg(l.event, l.detail).arg(l.at);
    EXPECT_EQ(logged.size(), c.expected.size()) << seen.join(u'|').toStdString();
    if (logged.size() != c.expected.size()) continue;
    for (size_t i = 0; i < logged.size(); ++i) {
      EXPECT_EQ(logged[i].event, QString::fromLatin1(c.expected[i].event)) << i;
      EXPECT_EQ(logged[i].detail, QString::fromLatin1(c.expected[i].detail)) << i;
      EXPECT_GE(logged[i].at, c.expected[i].earliest) << i;
      EXPECT_LE(logged[i].at, c.expected[i].latest) << i;
    }
  }
}

TEST(SilenceWatch, MixesOnWithEachAlarmAndBringsTheFallbackInOnceItsDeckHoldsIt) {
  FakeStation station;
  Play(kCases[4], station);  // the next clip silent too, then the fallback list
  EXPECT_EQ(station.fallbacks, QStringList{QStringLiteral("/lists/fallback.prl")});
  ASSERT_EQ(station.mixes.size(), 2u);
  EXPECT_GE(station.mixes[0], 15000);
  // The fallback's deck held its clip at once: in on the next check.
  EXPECT_GE(station.mixes[1], 20000);
  EXPECT_LE(station.mixes[1], 20800);
  ASSERT_TRUE(station.decks[0].clip || station.decks[1].clip);
  EXPECT_EQ((station.decks[0].clip ? station.decks[0].clip : station.decks[1].clip)->path, QStringLiteral("fallback 1"));
}

}  // namespace
