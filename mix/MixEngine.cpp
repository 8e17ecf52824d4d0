#include "mix/MixEngine.h"

#include <algorithm>

#include "platform/SystemServices.h"
#include "platform/TimerIds.h"
#include "platform/TimerTable.h"

namespace {

constexpr int kWatchPeriodMs = 500;
constexpr int kBlinkPeriodMs = 100;
constexpr uint32_t kLastFrames = 15;
// How long the end of a mix after a planned fade-out waits for the engine's reports before
// it goes on as if they had come.
constexpr int kSettleMs = 5000;

int InDeck(MixDirection d) { return d == MixDirection::Player1In ? 1 : 2; }
int OutDeck(MixDirection d) { return d == MixDirection::Player1In ? 2 : 1; }

}  // namespace

MixEngine::MixEngine(DeckControl& decks, MixList& list, MixControls& controls, TimerTable& timers,
                     MixSettings& settings, SystemServices& system)
    : decks_(decks), list_(list), controls_(controls), timers_(timers), settings_(settings), system_(system) {}

bool MixEngine::OnTimer(int id) {
  switch (id) {
    case timerid::kWatch:
      Watch();
      return true;
    case timerid::kCrossfade:
      CrossfadeTick();
      return true;
    case timerid::kEnsurePlay:
      EnsurePlayTick();
      return true;
    case timerid::kStartUpMix:
      // One start is enough; a second only when the first found nothing to mix, so the
      // first clip is not paused, restarted and logged again.
      StartMix();
      if (!mixing_) StartMix();
      timers_.Stop(timerid::kStartUpMix);
      return true;
    case timerid::kLoadBlink1:
    case timerid::kLoadBlink2:
      Blink(id);
      return true;
    default:
      return false;
  }
}

bool MixEngine::PastSkipPoint(int deck) const {
  if (decks_.Title(deck).startsWith(QLatin1String("* "))) return false;  // adverts play to the end
  const int64_t skip = int64_t(settings_.skipSecOffset) * fps_;
  const int64_t length = decks_.LengthFrames(deck);
  if (length < skip) return false;
  return int64_t(decks_.PositionFrames(deck)) > length - skip;
}

bool MixEngine::EndedUnmixed(int deck) const {
  return decks_.State(deck) == PlayerState::AtEnd && !IsPlaying(3 - deck);
}

bool MixEngine::InLastFrames(int deck) const {
  const uint32_t length = decks_.LengthFrames(deck);
  return length >= kLastFrames && decks_.PositionFrames(deck) >= length - kLastFrames;
}

bool MixEngine::BeforeMixPoint(int deck) const {
  return !PastSkipPoint(deck) && !InLastFrames(deck) && decks_.State(deck) != PlayerState::AtEnd;
}

void MixEngine::Watch() {
  if (mixing_ || !mixNext_) return;
  if (PastSkipPoint(1) || PastSkipPoint(2) || InLastFrames(1) || InLastFrames(2) || EndedUnmixed(1) ||
      EndedUnmixed(2)) {
    timers_.Stop(timerid::kWatch);
    StartMix();
  }
}

void MixEngine::MixByCommand() {
  byCommand_ = true;
  StartMix();
  byCommand_ = false;
}

void MixEngine::FadeOutThenMix(int ms) {
  if (mixing_ || IsPlaying(1) == IsPlaying(2)) return;
  fadeDeck_ = IsPlaying(1) ? 1 : 2;
  fadeFrom_ = decks_.Fader(fadeDeck_);
  // The fader first moves on the first tick: one tick more keeps the fade as long as asked.
  const int interval = std::max(settings_.mixTimerInterval, 1);
  fadeTicks_ = std::max(1, (ms + interval - 1) / interval + 1);
  fadeTick_ = 0;
  fadeWait_ = 0;
  mixing_ = true;
  timers_.Start(timerid::kCrossfade, std::max(settings_.mixTimerInterval, 1));
}

void MixEngine::FadeOutTick() {
  if (fadeTick_ < fadeTicks_) {
    ++fadeTick_;
    // Rounded up, so the fader moves from the first tick on.
    const int position = fadeFrom_ + ((100 - fadeFrom_) * fadeTick_ + fadeTicks_ - 1) / fadeTicks_;
    decks_.SetFader(fadeDeck_, position, false);
    decks_.SendLevel(fadeDeck_);
    if (fadeTick_ < fadeTicks_) return;
    decks_.EndAir(fadeDeck_, AirEnd::Faded);
    decks_.Pause(fadeDeck_);
  }
  // The other deck comes in once this one reports it has stopped, so the automatic load
  // after the mix finds it free; an engine that never answers is waited for a second.
  const int interval = std::max(settings_.mixTimerInterval, 1);
  if (IsPlaying(fadeDeck_) && ++fadeWait_ < std::max(1, 1000 / interval)) return;
  const int in = 3 - fadeDeck_;
  fadeDeck_ = 0;
  mixing_ = false;
  timers_.Stop(timerid::kCrossfade);
  outEnd_ = AirEnd::Faded;
  controls_.CaptureMixSettings();
  settings_.inSpeed = 1;
  settings_.outSpeed = 1;
  if (!HasClip(in)) {
    EndMix();  // nothing to bring in: the automatic load fills the free deck
    return;
  }
  BeginMix(in == 1 ? MixDirection::Player1In : MixDirection::Player2In);
  settleWait_ = 0;
}

void MixEngine::StartMix() {
  timers_.Stop(timerid::kCrossfade);
  settleWait_ = -1;
  if (fadeDeck_ != 0) {  // a planned fade-out gives way to the mix now
    fadeDeck_ = 0;
    mixing_ = false;
  }
  if (mixing_) {
    if (direction_ == MixDirection::None) return;
    decks_.PlayPause(InDeck(direction_));  // the incoming deck is playing: this pauses it
  }
  if (list_.Count() == 0) {
    controls_.SetStatus(QStringLiteral("Play list is empty!"));
    return;
  }
  if (list_.CurrentIndex() < 0) {
    controls_.SetStatus(QStringLiteral("Please select an item"));
    return;
  }
  const MixDirection direction = ChooseDirection();
  // Judged with the settings the watch uses, before the sliders are captured for the mix.
  if (direction != MixDirection::None) {
    outEnd_ = byCommand_ && BeforeMixPoint(OutDeck(direction)) ? AirEnd::Skipped : AirEnd::Faded;
  }
  controls_.CaptureMixSettings();
  settings_.inSpeed = 1;
  settings_.outSpeed = 1;
  if (direction == MixDirection::None) {
    EndMix();
    return;
  }
  BeginMix(direction);
}

void MixEngine::BeginMix(MixDirection direction) {
  direction_ = direction;
  mixing_ = true;
  controls_.SetBusyCursor(true);
  timers_.Start(timerid::kCrossfade, settings_.mixTimerInterval);
  const int in = InDeck(direction);
  decks_.Play(in);
  decks_.LogPlayerClip(in);
}

MixDirection MixEngine::ChooseDirection() {
  const bool clip1 = HasClip(1);
  const bool clip2 = HasClip(2);
  if (clip1 && !clip2) return MixDirection::Player1In;
  if (!clip1 && clip2) return MixDirection::Player2In;
  if (!clip1 && !clip2) return MixDirection::None;  // the caller resets with EndMix, once
  const bool playing1 = IsPlaying(1);
  const bool playing2 = IsPlaying(2);
  if (playing1 && !playing2) return MixDirection::Player2In;
  // A clip that has ended is not brought in again while the other deck holds one.
  if (!playing1 && !playing2 && decks_.State(1) == PlayerState::AtEnd && decks_.State(2) != PlayerState::AtEnd)
    return MixDirection::Player2In;
  if (!playing1) return MixDirection::Player1In;
  // Both on air: keep the louder one and bring the other in afresh.
  const int fader1 = decks_.Fader(1);
  const int fader2 = decks_.Fader(2);
  decks_.PlayPause(1);
  return fader1 < fader2 ? MixDirection::Player2In : MixDirection::Player1In;
}

void MixEngine::CrossfadeTick() {
  if (fadeDeck_ != 0) {
    FadeOutTick();
    return;
  }
  if (!mixing_) {
    direction_ = ChooseDirection();
    mixing_ = true;
    if (direction_ == MixDirection::None) {
      EndMix();
      return;
    }
  }
  if (settleWait_ >= 0 && Settling()) return;
  const int done = MixStep(direction_);
  if (done == 1 || done == 2) {
    // Faded all the way without reaching the pause (a fader moved by hand to the bottom).
    decks_.EndAir(done, outEnd_);
    EndMix();
  }
  for (int deck = 1; deck <= 2; ++deck) {
    if (HasClip(deck)) decks_.SendLevel(deck);
  }
}

bool MixEngine::Settling() {
  // Both faders are where the mix leaves them; only the reports are awaited.
  const int in = InDeck(direction_);
  const int out = OutDeck(direction_);
  if (decks_.Fader(in) != 0 || decks_.Fader(out) != 100) return false;
  if (IsPlaying(in) && !IsPlaying(out)) return false;
  const int interval = std::max(settings_.mixTimerInterval, 1);
  if (settleWait_ >= kSettleMs / interval) return false;
  ++settleWait_;
  return true;
}

int MixEngine::MixStep(MixDirection direction) {
  if (direction == MixDirection::None) return -1;
  const int in = InDeck(direction);
  const int out = OutDeck(direction);
  // Every test uses the positions read at the start of the tick.
  const int a = decks_.Fader(in);
  const int b = decks_.Fader(out);
  controls_.SetStatus(direction == MixDirection::Player1In ? QStringLiteral("MIX 1 -->") : QStringLiteral("MIX 2 -->"));

  decks_.SetFader(in, a - settings_.inSpeed, false);
  settings_.inSpeed += settings_.inSpeedStep;
  if (settings_.waitVolume == 0 || a <= settings_.waitVolumeValue) {
    decks_.SetFader(out, b + settings_.outSpeed, false);
    settings_.outSpeed += settings_.outSpeedStep;
  }
  if (a == 0 && b == 100) return out;
  if (b > 80 && HasClip(out) && decks_.State(out) != PlayerState::Paused) {
    decks_.EndAir(out, outEnd_);
    decks_.Pause(out);
  }
  return -1;
}

void MixEngine::EndMix() {
  if (list_.Count() > 0) {
    const int current = list_.CurrentIndex();
    if (current >= 0) list_.MarkHot(current);
  }
  timers_.Stop(timerid::kCrossfade);
  controls_.SetBusyCursor(false);
  fadeDeck_ = 0;
  settleWait_ = -1;
  mixing_ = false;
  direction_ = MixDirection::None;
  controls_.SetStatus(QString());
  ReevaluateMixNext();
  if (loadNext_) list_.LoadNextIntoPlayer();
}

void MixEngine::ReevaluateMixNext() {
  if (mixNext_) {
    timers_.Start(timerid::kWatch, kWatchPeriodMs);
  } else {
    timers_.Stop(timerid::kWatch);
  }
  controls_.ShowMixNextPicture(mixNext_);
}

void MixEngine::SetLoadNext(bool on) {
  loadNext_ = on;
  if (!on) mixNext_ = false;  // automatic mixing needs automatic loading
  ReevaluateMixNext();
}

void MixEngine::SetMixNext(bool on) {
  mixNext_ = on && loadNext_;
  ReevaluateMixNext();
}

void MixEngine::EnsurePlayTick() {
  // Idle passes count only in a row: a pass that finds a deck on air starts the count
  // again, so brief gaps over a long unattended day never add up to a restart.
  if (IsPlaying(1) || IsPlaying(2)) {
    passCount_ = 0;
    return;
  }
  ++passCount_;
  controls_.SetStatus(QStringLiteral("pass %1").arg(passCount_));
  if (passCount_ == 5) system_.RestartSystem();
  // Every idle pass mixes, the fifth too: the restart may be refused (a station that does
  // not allow it), fail, or take a while, and silence until then is the worst outcome.
  StartMix();
}

void MixEngine::StartLoadBlink(int deck) { timers_.Start(timerid::LoadBlink(deck), kBlinkPeriodMs); }

void MixEngine::Blink(int id) {
  const int deck = id == timerid::kLoadBlink1 ? 1 : 2;
  ++blinkPhase_;
  switch (blinkPhase_) {
    case 1:
      decks_.ShowLoadPicture(deck, 1);
      break;
    case 2:
      decks_.ShowLoadPicture(deck, 0);
      break;
    case 3:
      decks_.ShowLoadPicture(deck, 1);
      blinkPhase_ = -1;
      break;
    default:  // back at 0: the blink is over
      decks_.ShowLoadPicture(deck, 0);
      blinkPhase_ = 0;
      timers_.Stop(id);
      break;
  }
}
