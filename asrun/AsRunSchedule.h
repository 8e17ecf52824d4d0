// What the station meant a clip to air for, learnt as it happens: the spots of each
// advert block as the block went into the songs list, and the clips of the day program
// that replaced it. The decks know only a clip's path; this answers, for a path going on
// air, which block and spot (or which program) it belongs to. Paths are compared as given:
// the caller resolves them as the decks do. GUI thread only.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "formats/AdvertSpot.h"

struct Scheduled {
  QString time;  // "HH:MM" of the block or program; empty when neither
  QString block;
  QString spotCode;
  QString spotName;
  bool operator==(const Scheduled&) const = default;
};

class AsRunSchedule {
 public:
  // A block's spot not on air within this long after it went in is not waiting any more
  // (the operator took it out, its clip could not be played): a later block that holds
  // the same clip must not be taken for it.
  static constexpr qint64 kSpotWaitsSecs = 3600;
  // A spot that went on air without its block having been seen going in (a station that
  // restarted with the block in its songs list) is put in the block of the adverts list
  // nearest its time, from this much before to this much after.
  static constexpr int kEarlyMinutes = 5;
  static constexpr int kLateMinutes = 60;

  // The spots went into the songs list at `at`, each with its clip path.
  void RememberBlock(const QList<AdvertSpot>& spots, const QDateTime& at);
  // A day program due at time ("HH:MM") replaced the songs list by these clips; the clips
  // of an earlier program no longer count as its.
  void RememberProgram(const QString& time, const QStringList& paths);

  // An advert clip went on air at `at`: the first spot of a block that went in with this
  // clip and is still waiting, which is then used up; else nothing.
  Scheduled TakeAdvert(const QString& path, const QDateTime& at);
  // For a spot whose block was not seen going in: the one among `listed` (the adverts
  // list's spots with its clip) whose block time is nearest `at` within the window above;
  // else nothing.
  static Scheduled NearestListed(const QDateTime& at, const QList<AdvertSpot>& listed);
  // A clip of the day program on air (its time), else nothing.
  Scheduled ForClip(const QString& path) const;

 private:
  struct Waiting {
    AdvertSpot spot;
    QDateTime at;
  };
  QHash<QString, QList<Waiting>> spots_;
  QString programTime_;
  QSet<QString> programClips_;
};
