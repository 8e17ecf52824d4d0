// The one source of the station's on-air events: a clip went on air, a clip went off air
// (how and after how long), the clip waiting in the free deck changed. It observes the
// decks and reads nothing of the window; the play log's clip entries, the now-playing
// outputs and the stream's title subscribe to it, each on its own.
//
// A clip goes on air at the moment of its play-log entry (the PLAY button, the mix bringing
// it in, the remote letting go of REW or FF) and off air at the first of the ends in
// deck/AirEnd.h. A PLAY after the operator's pause is a new time on air (resumed set): the
// pause ended the one before, and every time on air has its own start, end and length.
// During a crossfade two clips are on air; the later one is Current().
//
// Signals are emitted on the GUI thread, in order, while the decks act: a subscriber
// connected directly sees each event at the moment it happens. GUI thread only.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>

#include <array>
#include <optional>

#include "onair/ClipTagReader.h"
#include "onair/OnAirClip.h"

class ClipAnalyzer;
class Clock;
class Decks;

class OnAirEvents : public QObject {
  Q_OBJECT
 public:
  // The analyser reads the clips' tags and exact durations, off this thread, as they load.
  OnAirEvents(Decks& decks, const Clock& clock, const ClipAnalyzer& analyzer, QObject* parent = nullptr);
  ~OnAirEvents() override;

  // For a late subscriber: the clips on air now, the latest first (two during a crossfade).
  QList<OnAirClip> OnAirNow() const;
  // The latest clip on air.
  std::optional<OnAirClip> Current() const;
  NextClip Next() const { return next_; }
  // The deck whose clip the operator paused while it was on air and which still holds it,
  // paused where it stopped; 0 when none.
  int PausedDeck() const { return pausedDeck_; }

  // Takes every clip on air off air (the program exits: cut).
  void EndAll(AirEnd how);

 signals:
  void clipOnAir(const OnAirClip& clip);
  void clipOffAir(const OffAirClip& clip);
  // What is known of a clip on air grew after it went on air (a clip played as soon as it
  // loaded: its tags or its duration came later): the same serial, title, artist and
  // duration as now known.
  void clipUpdated(const OnAirClip& clip);
  void nextClipChanged(const NextClip& next);
  // PausedDeck() changed.
  void pausedDeckChanged(int deck);

 private:
  void OnClipOnAir(int deck);
  void OnClipOffAir(int deck, AirEnd how, bool paused);
  // A clip is being loaded into the deck, or the deck was closed.
  void OnClipLoading(int deck);
  // The engine opened the deck's clip (its duration is known now) or could not.
  void OnClipOpened(int deck);
  void OnTags(const QString& path, const ClipTags& tags);
  void AskTags(const QString& path);
  // The deck's clip as far as it is known now: tags when read, else the deck's title.
  void Describe(int deck, QString* title, QString* artist, double* duration) const;
  // Describes a clip on air again; clipUpdated when that changed anything.
  void Redescribe(OnAirClip& clip);
  void RefreshNext();
  void SetPausedDeck(int deck);
  int NextDeck() const;
  bool Waiting(int deck) const;

  Decks& decks_;
  const Clock& clock_;
  ClipTagReader reader_;
  QHash<QString, ClipTags> tags_;
  QHash<QString, bool> asked_;
  std::array<std::optional<OnAirClip>, 2> onAir_;
  // The deck's clip has been on air since it was loaded.
  std::array<bool, 2> aired_{};
  quint64 serial_ = 0;
  int pausedDeck_ = 0;
  NextClip next_;
};
