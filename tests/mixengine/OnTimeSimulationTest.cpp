// Advert blocks on their second over a long run: the on-time planning drives the real mix
// engine over two simulated decks that play in simulated time. Songs of random length
// follow each other; blocks come at random times; each style runs with several seeds.
// Every block must start within two seconds of its time, every song end at its mix point
// or by a fade of at least two seconds, no song be cut by more than half, and the air
// never fall silent for more than a second.
#include "mix/BlockPlanner.h"
#include "mix/MixEngine.h"
#include "mix/OnTimeMix.h"
#include "platform/Clock.h"
#include "platform/SystemServices.h"
#include "platform/TimerIds.h"
#include "platform/TimerTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int kFps = 25;

struct Clip {
  QString title;
  uint32_t length = 0;  // frames
};

// Two decks that play: a playing deck's position runs with the simulated time.
class SimDecks final : public DeckControl {
 public:
  struct Deck {
    PlayerState state = PlayerState::None;
    Clip clip;
    uint32_t position = 0;
    int64_t playedMs = 0;  // kept apart so short steps add up to frames
    int fader = 100;
    int64_t fadeStartMs = -1;  // when its fader first left full level while on air
  };
  Deck deck[3];
  std::function<void(int deck)> onAir;    // LogPlayerClip
  std::function<void(int deck)> offAir;   // paused by the mix
  int64_t nowMs = 0;

  void Load(int d, const Clip& clip) {
    deck[d].state = PlayerState::Paused;
    deck[d].clip = clip;
    deck[d].position = 0;
    deck[d].playedMs = 0;
    deck[d].fader = 95;
    deck[d].fadeStartMs = -1;
  }
  void Advance(int64_t ms) {
    for (int d = 1; d <= 2; ++d) {
      Deck& k = deck[d];
      if (k.state != PlayerState::Playing) continue;
      k.playedMs += ms;
      k.position = uint32_t(std::min<int64_t>(k.clip.length, k.playedMs * kFps / 1000));
      if (k.position >= k.clip.length) k.state = PlayerState::AtEnd;
    }
  }

  int LoadClip(int, const QString&, const QString&) override { return -1; }
  void OpenReady(int, const QString&) override {}
  bool CheckOnLoad() const override { return false; }
  void SetCheckOnLoad(bool) override {}
  void PlayPause(int d) override {
    if (deck[d].state == PlayerState::Playing)
      Pause(d);
    else
      Play(d);
  }
  void Play(int d) override {
    if (deck[d].state != PlayerState::None && deck[d].state != PlayerState::AtEnd) deck[d].state = PlayerState::Playing;
  }
  void Pause(int d) override {
    if (deck[d].state == PlayerState::Playing || deck[d].state == PlayerState::AtEnd) {
      if (offAir) offAir(d);
      deck[d].state = PlayerState::Paused;
    }
  }
  void Reset(int d) override { deck[d] = Deck{}; }
  void LogPlayerClip(int d) override {
    if (onAir) onAir(d);
  }
  void EndAir(int, AirEnd) override {}
  void CueToMark(int, bool) override {}
  void SetCueMark(int) override {}
  int Fader(int d) const override { return deck[d].fader; }
  void SetFader(int d, int position, bool) override {
    Deck& k = deck[d];
    const int before = k.fader;
    k.fader = std::clamp(position, 0, 100);
    if (k.state == PlayerState::Playing && k.fader > before && k.fadeStartMs < 0) k.fadeStartMs = nowMs;
  }
  void SendLevel(int) override {}
  void SetPitch(int, int, bool) override {}
  void ToggleEqualizer(int) override {}
  void ToggleMonitor(int) override {}
  void ToggleAutoCue(int) override {}
  void SetClipGain(int, double) override {}
  void SetMasterVolume(int, bool) override {}
  int MasterPosition() const override { return 1; }
  void ShowLoadPicture(int, int) override {}
  PlayerState State(int d) const override { return deck[d].state; }
  uint32_t PositionFrames(int d) const override { return deck[d].position; }
  uint32_t LengthFrames(int d) const override { return deck[d].clip.length; }
  QString Title(int d) const override { return deck[d].clip.title; }
  QString ClipPath(int d) const override { return deck[d].clip.title; }
};

// The songs to come as a queue: the automatic load takes its front into the free deck;
// a block goes in ahead of the song in the free deck, which follows the block.
class SimStation final : public MixList, public MixControls, public TimedStarts {
 public:
  SimStation(SimDecks& decks, std::mt19937& random) : decks_(decks), random_(random) {}

  std::vector<QDateTime> blockTimes;  // ascending
  size_t nextBlock = 0;
  MixSettings style;
  MixSettings* inForce = nullptr;

  Clip NewSong() {
    std::uniform_int_distribution<uint32_t> seconds(60, 420);
    return Clip{QStringLiteral("song"), seconds(random_) * kFps + uint32_t(random_() % kFps)};
  }
  Clip Front() {
    while (queue_.size() < 40) queue_.push_back(NewSong());
    Clip c = queue_.front();
    queue_.pop_front();
    ahead_.reset();
    return c;
  }

  // MixList
  int Count() const override { return 100; }
  int CurrentIndex() override { return 0; }
  void MarkHot(int) override {}
  void LoadNextIntoPlayer() override {
    const int free = decks_.State(1) != PlayerState::Playing ? 1 : (decks_.State(2) != PlayerState::Playing ? 2 : 0);
    if (free) decks_.Load(free, Front());
  }
  // MixControls
  void CaptureMixSettings() override {
    const int in = inForce->inSpeed, out = inForce->outSpeed;
    *inForce = style;
    inForce->inSpeed = in;
    inForce->outSpeed = out;
  }
  void SetStatus(const QString&) override {}
  void ShowMixNextPicture(bool) override {}
  void SetBusyCursor(bool) override {}
  // TimedStarts
  std::optional<Due> NextStart(const QDateTime& now, int64_t horizonMs) override {
    while (nextBlock < blockTimes.size() && blockTimes[nextBlock] <= now) ++nextBlock;
    if (nextBlock == blockTimes.size() || now.msecsTo(blockTimes[nextBlock]) > horizonMs) return std::nullopt;
    return Due{blockTimes[nextBlock], 120000};
  }
  bool Arm(const Due& due) override {
    armedFor = due.at;
    ++nextBlock;
    const int free = decks_.State(1) != PlayerState::Playing ? 1 : 2;
    if (decks_.deck[free].state != PlayerState::None) queue_.push_front(decks_.deck[free].clip);
    std::uniform_int_distribution<int> count(1, 4), seconds(10, 60);
    std::vector<Clip> spots(size_t(count(random_)));
    for (Clip& s : spots) s = Clip{QStringLiteral("* block spot"), uint32_t(seconds(random_) * kFps)};
    for (size_t i = spots.size(); i-- > 1;) queue_.push_front(spots[i]);
    ahead_.reset();
    decks_.Load(free, spots[0]);
    return true;
  }
  // As the station does it: a song moved to 0 is loaded into the free deck, and the clip
  // there goes back to the front of the queue.
  bool MoveSongUp(int from, int to) override {
    if (from <= to || to < 0 || size_t(from) > queue_.size()) return false;
    const Clip song = queue_[size_t(from - 1)];
    queue_.erase(queue_.begin() + (from - 1));
    if (to == 0) {
      const int free = decks_.State(1) != PlayerState::Playing ? 1 : 2;
      queue_.push_front(decks_.deck[free].clip);
      decks_.Load(free, song);
    } else {
      queue_.insert(queue_.begin() + (to - 1), song);
    }
    ahead_.reset();
    ++moved;
    return true;
  }
  int moved = 0;
  // Asked on every tick: worked out again only when the queue has changed.
  std::vector<int64_t> LengthsAfterNextMs() override {
    if (ahead_) return *ahead_;
    while (queue_.size() < 40) queue_.push_back(NewSong());
    std::vector<int64_t>& out = ahead_.emplace();
    for (const Clip& c : queue_) {
      if (c.title.startsWith(QLatin1String("* "))) break;
      out.push_back(int64_t(c.length) * 1000 / kFps);
      if (out.size() == 20) break;
    }
    return out;
  }
  QDateTime armedFor;

 private:
  SimDecks& decks_;
  std::mt19937& random_;
  std::deque<Clip> queue_;
  std::optional<std::vector<int64_t>> ahead_;
};

struct Style {
  const char* name;
  int interval;
  int outStep;
  int skip;
};

struct Outcome {
  std::vector<QString> faults;
  int blocks = 0, expectedBlocks = 0, songs = 0, moved = 0;
  int worstBlockMs = 0, worstFadeMs = 1 << 30;
  double worstCut = 0;
  int64_t longestSilenceMs = 0;
};

Outcome Simulate(const Style& s, uint32_t seed, int64_t hours) {
  Outcome o;
  std::mt19937 random(seed);
  SimDecks decks;
  SimStation station(decks, random);
  TimerTable timers;
  MixSettings settings;
  settings.skipSecOffset = s.skip;
  settings.waitVolume = 1;
  settings.inSpeedStep = 2;
  settings.outSpeedStep = s.outStep;
  settings.mixTimerInterval = s.interval;
  station.style = settings;
  station.inForce = &settings;
  FakeSystemServices system;
  MixEngine engine(decks, station, station, timers, settings, system);
  engine.SetFps(kFps);
  const QDateTime t0(QDate(2026, 12, 14), QTime(6, 0), Qt::UTC);
  FixedClock clock(t0);
  OnTimeMix onTime(decks, engine, settings, clock, station);

  // Blocks 8 to 40 minutes apart, on whole minutes.
  std::uniform_int_distribution<int> gap(8, 40);
  for (QDateTime t = t0.addSecs(20 * 60); t0.secsTo(t) < hours * 3600; t = t.addSecs(60 * gap(random)))
    station.blockTimes.push_back(t);

  int64_t now = 0;
  int64_t silentSince = -1;
  std::vector<QString>& faults = o.faults;
  decks.onAir = [&](int d) {
    if (!decks.deck[d].clip.title.startsWith(QLatin1String("* ")) || !station.armedFor.isValid()) return;
    const int64_t off = t0.addMSecs(now).msecsTo(station.armedFor);
    o.worstBlockMs = std::max<int>(o.worstBlockMs, int(std::abs(off)));
    if (std::abs(off) > 2000)
      faults.push_back(QStringLiteral("block %1 started %2 ms off").arg(station.armedFor.toString()).arg(-off));
    station.armedFor = QDateTime();
    ++o.blocks;
  };
  decks.offAir = [&](int d) {
    const SimDecks::Deck& k = decks.deck[d];
    if (k.clip.title.startsWith(QLatin1String("* "))) return;
    ++o.songs;
    const double cut = 1.0 - double(k.position) / k.clip.length;
    o.worstCut = std::max(o.worstCut, cut);
    if (cut > 0.5) faults.push_back(QStringLiteral("song of %1 s cut by %2").arg(k.clip.length / kFps).arg(cut));
    // A natural end: the fade began at the song's mix point.
    const int64_t mixPoint = int64_t(k.clip.length) - int64_t(settings.skipSecOffset) * kFps;
    const int64_t fadeMs = k.fadeStartMs < 0 ? 0 : now - k.fadeStartMs;
    const int64_t positionAtFade = int64_t(k.position) - fadeMs * kFps / 1000;
    if (positionAtFade < mixPoint - kFps) {
      o.worstFadeMs = std::min<int>(o.worstFadeMs, int(fadeMs));
      if (fadeMs < blockplan::kMinFadeMs) faults.push_back(QStringLiteral("song faded in %1 ms").arg(fadeMs));
    }
  };

  engine.SetLoadNext(true);
  engine.SetMixNext(true);
  station.LoadNextIntoPlayer();
  engine.StartMix();
  // The mix engine's timers and when each fires next; -1 while it is stopped.
  std::pair<int, int64_t> due[] = {{timerid::kCrossfade, -1}, {timerid::kWatch, -1}};
  int64_t nextPlanTick = 0;
  const int64_t end = hours * 3600 * 1000 + 30 * 60 * 1000;
  while (now < end && faults.size() < 5) {
    const int64_t step = engine.Mixing() ? settings.mixTimerInterval : 250;
    now += step;
    decks.nowMs = now;
    decks.Advance(step);
    const bool silent = decks.State(1) != PlayerState::Playing && decks.State(2) != PlayerState::Playing;
    if (silent && silentSince < 0) silentSince = now;
    if (!silent && silentSince >= 0) {
      o.longestSilenceMs = std::max(o.longestSilenceMs, now - silentSince);
      silentSince = -1;
    }
    for (auto& [id, at] : due) {
      if (!timers.IsRunning(id)) {
        at = -1;
        continue;
      }
      if (at < 0) at = now + timers.Period(id);
      if (now >= at) {
        at = now + timers.Period(id);
        engine.OnTimer(id);
      }
    }
    if (now >= nextPlanTick) {
      nextPlanTick = now + 250;
      clock.Set(t0.addMSecs(now));
      onTime.Tick();
    }
  }
  o.expectedBlocks = int(station.blockTimes.size());
  o.moved = station.moved;
  return o;
}

TEST(OnTimeSimulation, BlocksStartOnTheirSecondOverManyHoursAndSeeds) {
  // Each seed gives other song lengths and block times: several seeds met lists whose
  // songs in their order could not fill the time, which one long run never did. Over 20
  // hours that happens with 49, 56, 62, 92 and 157 (the hours pick the block times, so
  // they are part of each case). Hours per seed keep the whole run under a minute with
  // the sanitizers.
  constexpr int64_t kHours = 20;
  const uint32_t seeds[] = {20261213, 1, 2, 3, 4, 5, 6, 7, 49, 56, 62, 92, 157};
  for (const Style s : {Style{"quick crossfade", 10, 0, 6}, Style{"slow crossfade", 50, 0, 4},
                        Style{"steep crossfade", 25, 3, 0}}) {
    Outcome all;
    for (const uint32_t seed : seeds) {
      SCOPED_TRACE(testing::Message() << s.name << ", seed " << seed);
      const Outcome o = Simulate(s, seed, kHours);
      for (const QString& f : o.faults) ADD_FAILURE() << f.toStdString();
      EXPECT_EQ(o.blocks, o.expectedBlocks);
      EXPECT_LE(o.longestSilenceMs, 1000);
      all.blocks += o.blocks;
      all.songs += o.songs;
      all.moved += o.moved;
      all.worstBlockMs = std::max(all.worstBlockMs, o.worstBlockMs);
      all.worstFadeMs = std::min(all.worstFadeMs, o.worstFadeMs);
      all.worstCut = std::max(all.worstCut, o.worstCut);
      all.longestSilenceMs = std::max(all.longestSilenceMs, o.longestSilenceMs);
    }
    std::printf("%s: %zu seeds x %lld h: %d blocks, %d songs, worst block %d ms off, shortest planned fade %d ms, "
                "deepest cut %.2f, %d songs moved up, longest silence %lld ms\n",
                s.name, std::size(seeds), (long long)kHours, all.blocks, all.songs, all.worstBlockMs, all.worstFadeMs,
                all.worstCut, all.moved, (long long)all.longestSilenceMs);
  }
}

}  // namespace
