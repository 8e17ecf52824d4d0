// What the on-air events carry: a clip that went on air, the same clip when it went off
// air, and the clip waiting in the free deck. Plain values, safe to copy to any thread.
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include "deck/AirEnd.h"

struct OnAirClip {
  // 1, 2, ... for each time on air; the OffAirClip of the same time on air has the same.
  quint64 serial = 0;
  int deck = 0;  // 1 or 2
  QString path;
  // The ID3 title, else the clip's title as the songs list shows it (adverts keep their
  // "* " mark).
  QString title;
  QString artist;         // the ID3 artist, else empty
  double duration = 0;    // seconds; 0 while not known
  QString category;       // "CLP" or "ADV": what the play log writes for it
  QDateTime startedAt;    // the station clock when it became audible
  // The deck's clip was on air before since it was loaded: PLAY after the operator's pause,
  // the remote letting go of REW or FF, a clip at its end played again.
  bool resumed = false;

  // "Artist - Title", or the title alone without an artist.
  QString DisplayTitle() const { return artist.isEmpty() ? title : artist + QStringLiteral(" - ") + title; }
};

struct OffAirClip {
  OnAirClip clip;         // as it went on air (with the tags known by now)
  QDateTime endedAt;      // the station clock
  double played = 0;      // seconds from startedAt to endedAt
  AirEnd how = AirEnd::Cut;
  // The operator paused it (how is cut): it waits in its deck where it stopped.
  bool paused = false;
};

// The clip the mix brings in next: the one waiting in the deck that is not on air.
struct NextClip {
  int deck = 0;  // 0: none
  QString path;
  QString title;
  QString artist;
  double duration = 0;

  bool IsEmpty() const { return deck == 0; }
  bool operator==(const NextClip&) const = default;
};

Q_DECLARE_METATYPE(OnAirClip)
Q_DECLARE_METATYPE(OffAirClip)
Q_DECLARE_METATYPE(NextClip)
