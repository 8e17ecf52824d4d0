/*
 * Keeps the clips on air, the level's turns and each deck's last position, and Check judges them
 * on a timer. Alarm logs and mixes, then waits kRecoveryMs for sound; if silence or a stall
 * remains, FallBack loads the fallback list once and Check mixes it in when its deck holds a clip
 * or after kOpenMs. OnSound clears any wait and allows the fallback again.
 */
#include "silence/SilenceWatch.h"

#include <algorithm>

#include "platform/PlayLog.h"

SilenceWatch::SilenceWatch(SilencePorts& station, PlayLog& log, NowMs now, QObject* parent)
    : QObject(parent), station_(station), log_(log), now_(std::move(now)) {}

void SilenceWatch::OnSilence(qint64 sinceMs) {
  silent_ = true;
  silentSince_ = sinceMs;
}

void SilenceWatch::OnSound(qint64) {
  silent_ = false;
  silentSince_ = kNever;
  // Whatever the watch was waiting for, the station is heard again: a clip of the fallback
  // list waiting in its deck comes in at the next mix, as any other.
  wait_ = Wait::None;
  fallbackUsed_ = false;
}

void SilenceWatch::OnClipOnAir(const OnAirClip& clip) {
  const qint64 now = now_();
  onAir_.append(clip);
  // Starts the deck's stall clock from its position when it went on air.
  if (clip.deck == 1 || clip.deck == 2) motion_[clip.deck - 1] = {station_.DeckPosition(clip.deck), now};
  if (meantSince_ == kNever && OnMain(clip)) meantSince_ = now;
}

void SilenceWatch::OnClipOffAir(const OffAirClip& off) {
  onAir_.removeIf([&](const OnAirClip& c) { return c.serial == off.clip.serial; });
  // When no clip is meant on air any more, the next one starts a fresh grace period.
  if (!Latest()) meantSince_ = kNever;
}

const OnAirClip* SilenceWatch::Latest() const {
  for (auto it = onAir_.crbegin(); it != onAir_.crend(); ++it) {
    if (OnMain(*it)) return &*it;
  }
  return nullptr;
}

const OnAirClip* SilenceWatch::OnDeck(int deck) const {
  for (const OnAirClip& c : onAir_) {
    if (c.deck == deck && OnMain(c)) return &c;
  }
  return nullptr;
}

int SilenceWatch::FollowDecks(qint64 now) {
  int stalled = 0;
  for (int deck = 1; deck <= 2; ++deck) {
    Motion& m = motion_[deck - 1];
    if (!OnDeck(deck) || station_.DeckState(deck) != PlayerState::Playing) {
      m.movedAt = kNever;
      continue;
    }
    const uint32_t position = station_.DeckPosition(deck);
    // A deck first seen playing, or whose position changed, restarts its clock; a deck unmoved
    // since 10000 with actedAt_ 12000 stalls at 17000.
    if (m.movedAt == kNever || position != m.position) {
      m = {position, now};
    } else if (stalled == 0 && now - std::max(m.movedAt, actedAt_) >= kStallMs) {
      stalled = deck;
    }
  }
  return stalled;
}

void SilenceWatch::Check() {
  const qint64 now = now_();
  const OnAirClip* latest = Latest();
  if (!latest) {
    // Nothing is meant to be heard: the operator stopped, or the station is between clips.
    meantSince_ = kNever;
    fallbackUsed_ = false;
  } else if (meantSince_ == kNever) {
    meantSince_ = now;  // a deck came back from the monitor
  }
  const int stalled = FollowDecks(now);

  switch (wait_) {
    case Wait::FallbackDeck:
      // Mixes once the fallback deck leaves state None, or at the deadline whether or not it has.
      if (station_.DeckState(fallbackDeck_) == PlayerState::None && now < deadline_) return;
      wait_ = Wait::None;
      actedAt_ = now;
      station_.MixNow();
      return;
    case Wait::Sound:
      if (now < deadline_) return;
      wait_ = Wait::None;
      actedAt_ = now;
      // Only when a clip is still meant on air and the silence or stall lasted through the
      // recovery wait.
      if (latest && (silent_ || stalled != 0)) FallBack(now);
      return;
    case Wait::None:
      break;
  }
  if (!latest) return;
  if (stalled != 0) {
    Alarm(QStringLiteral("PLAYER STALLED ON AIR"), OnDeck(stalled)->path, now);
    return;
  }
  // Silent since 3000, meant since 5000 and seconds 10 alarm at 15000, the latest start plus the
  // set seconds.
  if (silent_ && now - std::max({silentSince_, meantSince_, actedAt_}) >= qint64(settings_.seconds) * 1000) {
    Alarm(QStringLiteral("SILENCE ON AIR"), latest->path, now);
  }
}

void SilenceWatch::Alarm(const QString& event, QString path, qint64 now) {
  Log(event, path);
  wait_ = Wait::Sound;
  deadline_ = now + kRecoveryMs;
  actedAt_ = now;
  station_.MixNow();
}

void SilenceWatch::FallBack(qint64 now) {
  if (fallbackUsed_ || settings_.fallbackList.isEmpty()) return;
  fallbackUsed_ = true;
  Log(QStringLiteral("SILENCE FALLBACK"), settings_.fallbackList);
  const int deck = station_.LoadFallback(settings_.fallbackList);
  if (deck == 0) {
    Log(QStringLiteral("SILENCE FALLBACK NOT LOADED"), settings_.fallbackList);
    return;
  }
  wait_ = Wait::FallbackDeck;
  fallbackDeck_ = deck;
  deadline_ = now + kOpenMs;
}

void SilenceWatch::Log(const QString& event, const QString& detail) {
  log_.WritePlayLog(QStringLiteral("ERR"), event, detail);
}
