#include "mix/OnTimeMix.h"

#include <algorithm>

#include "deck/DeckControl.h"
#include "mix/MixEngine.h"
#include "mix/MixSettings.h"
#include "platform/Clock.h"

namespace {

constexpr uint32_t kLastFrames = 15;  // an advert, or a clip shorter than the skip, mixes here
// A start that never came on air (MIX NEXT switched off, the operator mixing by hand) is
// let go this long after its time.
constexpr int64_t kGiveUpMs = 60 * 1000;

}  // namespace

OnTimeMix::OnTimeMix(DeckControl& decks, MixEngine& engine, const MixSettings& settings, const Clock& clock,
                     TimedStarts& starts)
    : decks_(decks), engine_(engine), settings_(settings), clock_(clock), starts_(starts) {}

bool OnTimeMix::IsAdvert(int deck) const { return decks_.Title(deck).startsWith(QLatin1String("* ")); }

int OnTimeMix::OnAirDeck() const {
  const bool one = decks_.State(1) == PlayerState::Playing;
  const bool two = decks_.State(2) == PlayerState::Playing;
  if (one == two) return 0;
  return one ? 1 : 2;
}

blockplan::Input OnTimeMix::PlanInput(int deck, int64_t untilMs, bool withNext) {
  const int fps = std::max(engine_.Fps(), 1);
  const auto ms = [fps](int64_t frames) { return frames * 1000 / fps; };
  const int64_t length = decks_.LengthFrames(deck);
  const int64_t position = decks_.PositionFrames(deck);
  // Where the watch mixes this clip.
  const int64_t skip = int64_t(settings_.skipSecOffset) * fps;
  const bool advert = IsAdvert(deck);
  const int64_t mixPoint = !advert && length >= skip ? length - skip : length - kLastFrames;

  blockplan::Input in;
  in.untilStartMs = untilMs;
  in.playedMs = ms(position);
  in.lengthMs = ms(length);
  in.toMixPointMs = std::max<int64_t>(0, ms(mixPoint - position));
  in.skipMs = int64_t(settings_.skipSecOffset) * 1000;
  if (fadeFor_ != std::pair{settings_.outSpeedStep, settings_.mixTimerInterval}) {
    fadeFor_ = {settings_.outSpeedStep, settings_.mixTimerInterval};
    fadeMs_ = std::max(blockplan::FadeOutMs(settings_.outSpeedStep, settings_.mixTimerInterval), blockplan::kMinFadeMs);
  }
  in.fadeMs = fadeMs_;
  if (withNext) {
    const int next = 3 - deck;
    const int64_t nextLength = decks_.State(next) != PlayerState::None ? ms(decks_.LengthFrames(next)) : 0;
    if (nextLength > 0) {
      const std::vector<int64_t> after = starts_.LengthsAfterNextMs();
      in.nextLengthsMs.reserve(after.size() + 1);
      in.nextLengthsMs.push_back(nextLength);
      in.nextLengthsMs.insert(in.nextLengthsMs.end(), after.begin(), after.end());
    }
  }
  return in;
}

void OnTimeMix::Arm(const TimedStarts::Due& due, int onAirDeck) {
  armed_ = due.at;  // before the question a start may ask, whose wait runs ticks
  armedDeck_ = onAirDeck;
  // Without a song on air to time there is nothing more to do: the mix brings it in.
  if (!starts_.Arm(due) || onAirDeck == 0) armed_.reset();
}

void OnTimeMix::Tick() {
  if (inTick_) return;
  inTick_ = true;
  const QDateTime now = clock_.Now();
  const bool automatic = engine_.MixNext();
  if (armed_) {
    const int64_t until = now.msecsTo(*armed_);
    // A mix has brought the start's first clip in (the song before it is no longer the
    // one on air), or the start was let go.
    const int deck = OnAirDeck();
    if ((engine_.Mixing() && !engine_.FadingOut()) || (!engine_.Mixing() && deck != armedDeck_) ||
        until < -kGiveUpMs) {
      armed_.reset();
    } else if (!engine_.Mixing() && automatic) {
      const blockplan::Decision d = blockplan::Plan(PlanInput(deck, until, false));
      if (d.step == blockplan::Step::FadeNow) {
        engine_.FadeOutThenMix(int(d.fadeMs));
        armed_.reset();  // the fade ends in the mix that brings the start in
      }
    }
    inTick_ = false;
    return;
  }
  // As the timed checks do, nothing goes in while a crossfade runs: both decks play then.
  const std::optional<TimedStarts::Due> due =
      engine_.Mixing() ? std::nullopt : starts_.NextStart(now, kHorizonMs);
  if (due) {
    const int64_t until = now.msecsTo(due->at);
    const int deck = OnAirDeck();
    if (!automatic || deck == 0) {
      if (until <= due->leadMs) Arm(*due, 0);
    } else if (IsAdvert(deck) || IsAdvert(3 - deck)) {
      // A block is playing: its spots are never cut, and the planning picks up again with
      // the song after it.
    } else {
      blockplan::Input in = PlanInput(deck, until, true);
      in.reorderRows = kReorderRows;
      blockplan::Decision d = blockplan::Plan(in);
      if (d.moveFrom > 0 && !starts_.MoveSongUp(d.moveFrom, d.moveTo)) {
        in.reorderRows = 0;
        d = blockplan::Plan(in);
      }
      if (d.last) Arm(*due, deck);
      if (d.step == blockplan::Step::FadeNow) {
        engine_.FadeOutThenMix(int(d.fadeMs));
        if (d.last) armed_.reset();
      }
    }
  }
  inTick_ = false;
}
