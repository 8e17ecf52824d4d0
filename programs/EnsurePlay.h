// Ensure play as the station has it: the "EP" switch, which keeps a snapshot of the songs
// list, the advert play list and the day-programs switch in the drive C folder and runs
// the ensure-play tick (timer 4, the mix engine's), and the recovery at start-up that reads
// the snapshot back. Draws nothing: the "EP" toggle and its indicator are views of it.
// GUI thread only.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>

class Adverts;
class ClipLoader;
class Dialogs;
class PlayLog;
class ProgramScheduler;
class SongsList;
class TimerTable;

class EnsurePlay : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    // Presses "Check On Load", "LOAD NEXT" and "MIX NEXT" and runs their handlers.
    std::function<void()> autoPlay;
    // The ensure-play tick's count of idle passes starts again.
    std::function<void()> resetPassCount;
  };

  // Everything given must outlive this object. driveC has no trailing '/'.
  EnsurePlay(SongsList& songs, ClipLoader& loader, Adverts& adverts, ProgramScheduler& programs, TimerTable& timers,
             Dialogs& dialogs, PlayLog& log, QString driveC, Hooks hooks, QObject* parent = nullptr);

  // The "EP" toggle. On: refused for an empty songs list; otherwise the snapshot is taken,
  // the automatic mix switched on and timer 4 started. Off: timer 4 stops and the three
  // files go, so a later start does not recover. While on, the three files follow the
  // lists: the songs snapshot at once when a clip of the list goes on air or a row leaves
  // it, and at most once a second for other edits; the advert copy and the programs
  // marker at most once a second after the operator's edits or the switches.
  void SetEnsurePlay(bool on);
  bool EnsurePlayOn() const { return on_; }

  // Once at start-up, before the start-up play list is considered: songs list (and ensure
  // play), then adverts, then day programs, from the files a crash or restart left.
  void RecoverAfterRestart();

  QString SongsSnapshotPath() const;
  QString AdvertsSnapshotPath() const;
  QString ProgramsMarkerPath() const;

 signals:
  // The "EP" toggle and the ensure-play indicator follow this.
  void ensurePlayChanged(bool on);

 private:
  // The "EP" toggle's switching on; saveSongs false leaves the songs list's copy as it is.
  void SwitchOn(bool saveSongs);
  // box: a failure is shown (the operator just pressed "EP"), else only logged.
  void SaveSongsSnapshot(bool box);
  // While on: the songs list was replaced or a block went in, so the snapshot follows.
  void RenewSongsSnapshot();
  // The advert list on air was read from the advert snapshot (a recovery).
  bool AdvertsFromSnapshot() const;
  // A write of the file that timer guards, after at most ms; an earlier one stands.
  void Schedule(QTimer& timer, int ms);
  // The follow-up writes: each writes only what changed since its last write.
  void FollowSongs();
  void FollowAdverts();
  void FollowPrograms();
  // The advert list, edited since it was read, written as the advert copy.
  void SaveEditedAdverts();
  // The row of the clip of the list that last went on air (0 when none is known). The
  // snapshot starts there: after a restart that row is the list's current one, and the
  // station's next load takes the row after it.
  int LastOnAirRow() const;

  SongsList& songs_;
  ClipLoader& loader_;
  Adverts& adverts_;
  ProgramScheduler& programs_;
  TimerTable& timers_;
  Dialogs& dialogs_;
  PlayLog& log_;
  QString driveC_;
  Hooks hooks_;
  bool on_ = false;
  // The advert snapshot's bytes, kept when switching off deletes the file the advert list
  // on air was read from.
  QByteArray advertsKept_;
  QTimer songsTimer_, advertsTimer_, programsTimer_;
  // The clip of the list that last went on air (the list model's id), 0 for none.
  std::uint64_t lastOnAir_ = 0;
  // What the songs snapshot holds now, so that a change that writes nothing new (the
  // marked row moving, a row shown on air) costs no write.
  QByteArray songsWritten_;
  // A recovery whose play list had lines the reader could not use keeps the file as it
  // was: written from the list, those clips would be gone for every later start.
  bool keepSongsCopy_ = false;
  // Rows went in or out of the advert list since it was read: the copy is written from
  // the list, no longer copied from the file.
  bool advertsEdited_ = false;
  // A failed follow-up write is logged once, not every second.
  bool followFailed_ = false;
};
