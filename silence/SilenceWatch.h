// Dead air that the decks' states do not show: a clip on air whose sound has stopped (a
// bad rip, a hidden track after minutes of nothing) or a deck that says it plays while its
// position stands still. When the main output stays below the line for the set seconds
// while a clip is meant to be on air, or a deck on air has not moved for five, the watch
// writes an "ERR" entry and mixes to the next clip as M I X does; when the sound is not
// back five seconds later, it plays the fallback list (once, until the sound is back).
//
// A clip is meant to be on air from its on-air event to its off-air event, so the
// operator's pause or stop ends it, and the gap between a clip that ended and the next
// one (the mix watch, ensure play, the start-up mix bring it in) is nobody's silence.
// Silence counts from the latest of: the level falling, a clip coming on air after
// nothing was, and the watch's own last move. A deck routed to the monitor output is not
// on air.
//
// GUI thread only. Times are milliseconds of one steady clock: the level's turns carry
// them, and now() reads it.
#pragma once

#include <QList>
#include <QObject>

#include <array>
#include <functional>
#include <limits>

#include "onair/OnAirClip.h"
#include "silence/SilencePorts.h"
#include "silence/SilenceSettings.h"

class PlayLog;

class SilenceWatch : public QObject {
  Q_OBJECT
 public:
  // After the watch mixed on: the sound must be back within this, or the fallback plays.
  static constexpr qint64 kRecoveryMs = 5000;
  // A deck on air that plays without its position moving this long has stalled.
  static constexpr qint64 kStallMs = 5000;
  // The fallback list's first clip is mixed in once its deck holds it, or after this.
  static constexpr qint64 kOpenMs = 5000;

  using NowMs = std::function<qint64()>;
  SilenceWatch(SilencePorts& station, PlayLog& log, NowMs now, QObject* parent = nullptr);

  void SetSettings(const SilenceSettings& settings) { settings_ = settings; }
  const SilenceSettings& Settings() const { return settings_; }

  // The level's turns (LevelWatch).
  void OnSilence(qint64 sinceMs);
  void OnSound(qint64 atMs);
  // The on-air events.
  void OnClipOnAir(const OnAirClip& clip);
  void OnClipOffAir(const OffAirClip& clip);
  // Judges and acts; the owner calls it every quarter of a second or so.
  void Check();

 private:
  static constexpr qint64 kNever = std::numeric_limits<qint64>::min();
  enum class Wait { None, Sound, FallbackDeck };
  struct Motion {
    uint32_t position = 0;
    qint64 movedAt = kNever;
  };

  bool OnMain(const OnAirClip& clip) const { return !station_.DeckOnMonitor(clip.deck); }
  // The latest clip meant to be on air, or nullptr.
  const OnAirClip* Latest() const;
  const OnAirClip* OnDeck(int deck) const;
  // Follows the positions of the decks on air; the first one stalled, or 0.
  int FollowDecks(qint64 now);
  void Alarm(const QString& event, QString path, qint64 now);
  void FallBack(qint64 now);
  void Log(const QString& event, const QString& detail);

  SilencePorts& station_;
  PlayLog& log_;
  NowMs now_;
  SilenceSettings settings_;
  QList<OnAirClip> onAir_;  // in the order they went on air
  qint64 meantSince_ = kNever;
  bool silent_ = false;
  qint64 silentSince_ = kNever;
  std::array<Motion, 2> motion_{};
  Wait wait_ = Wait::None;
  qint64 deadline_ = 0;
  int fallbackDeck_ = 0;
  qint64 actedAt_ = kNever;
  bool fallbackUsed_ = false;
};
