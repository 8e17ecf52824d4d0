// The as-run log as the station keeps it: a subscriber to the on-air events that writes
// one line for each time a clip was on air once it goes off air (its length and how it
// ended known then), with what it aired for: the advert block and spot as the block went
// into the songs list, or the day program that loaded it. The clips on air at the moment
// are kept in the on-air file, so a kill loses none (AsRunWriter). Always on: the play log's
// switch does not concern it, and the play log stays as it is.
//
// GUI thread only; the files are written on the writer's thread.
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <map>
#include <optional>

#include "asrun/AsRunSchedule.h"
#include "asrun/AsRunWriter.h"
#include "onair/OnAirClip.h"

class Adverts;
class Clock;
class OnAirEvents;
class PlayLog;
class ProgramScheduler;
class SongsList;

class AsRunLog : public QObject {
  Q_OBJECT
 public:
  // Everything given must outlive this object; folder (the start folder) ends with '/'.
  AsRunLog(OnAirEvents& events, Adverts& adverts, ProgramScheduler& programs, const SongsList& songs,
           const Clock& clock, PlayLog& log, const QString& folder, QObject* parent = nullptr);
  // Writes every line handed over before it returns.
  ~AsRunLog() override;

  // Returns once every line so far is in its file (tests, and a clean exit).
  void Flush() { writer_.Flush(); }
  QString FilePath(const QDate& date) const { return writer_.FilePath(date); }

 private:
  struct Airing {
    OnAirClip clip;
    Scheduled scheduled;
  };
  void OnAir(const OnAirClip& clip);
  void Updated(const OnAirClip& clip);
  void OffAir(const OffAirClip& off);
  void BlockInserted(const QList<AdvertSpot>& spots);
  void ProgramLoaded(const QString& time);
  // The adverts list's spots that play this clip.
  QList<AdvertSpot> ListedSpots(const QString& path) const;
  void WriteOnAirFile();
  static AsRunLine LineOf(const Airing& airing);
  void WriteFailed(const QString& path, bool ok);

  Adverts& adverts_;
  const SongsList& songs_;
  const Clock& clock_;
  PlayLog& log_;
  AsRunSchedule schedule_;
  std::map<quint64, Airing> onAir_;  // by serial: the order they went on air
  // The last clip on air in each deck and what it aired for: a clip played on after a
  // pause airs for the same.
  std::array<std::optional<std::pair<QString, Scheduled>>, 2> lastInDeck_;
  AsRunWriter writer_;
};
