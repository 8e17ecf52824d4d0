#include "programs/EnsurePlay.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "adverts/Adverts.h"
#include "formats/EplWriter.h"
#include "formats/PrlReader.h"
#include "formats/StationFile.h"
#include "platform/Dialogs.h"
#include "platform/PlayLog.h"
#include "platform/TimerIds.h"
#include "platform/TimerTable.h"
#include "programs/ProgramScheduler.h"
#include "programs/SnapshotFiles.h"
#include "songs/ClipLoader.h"
#include "songs/SongsList.h"

namespace {

constexpr int kTickPeriodMs = 4000;
// Edits come in bursts (a count of play times, a shuffle, a run of removals): the files
// are written at most this often for them, so the disk is not kept busy.
constexpr int kFollowMs = 1000;

}  // namespace

EnsurePlay::EnsurePlay(SongsList& songs, ClipLoader& loader, Adverts& adverts, ProgramScheduler& programs,
                       TimerTable& timers, Dialogs& dialogs, PlayLog& log, QString driveC, Hooks hooks, QObject* parent)
    : QObject(parent),
      songs_(songs),
      loader_(loader),
      adverts_(adverts),
      programs_(programs),
      timers_(timers),
      dialogs_(dialogs),
      log_(log),
      driveC_(std::move(driveC)),
      hooks_(std::move(hooks)) {
  // What a crash brings back is the list on air, not the one it replaced.
  connect(&programs_, &ProgramScheduler::programLoaded, this, &EnsurePlay::RenewSongsSnapshot);
  connect(&adverts_, &Adverts::blockInserted, this, &EnsurePlay::RenewSongsSnapshot);

  for (QTimer* t : {&songsTimer_, &advertsTimer_, &programsTimer_}) t->setSingleShot(true);
  connect(&songsTimer_, &QTimer::timeout, this, &EnsurePlay::FollowSongs);
  connect(&advertsTimer_, &QTimer::timeout, this, &EnsurePlay::FollowAdverts);
  connect(&programsTimer_, &QTimer::timeout, this, &EnsurePlay::FollowPrograms);

  // A clip going on air and a row leaving the list are written at once (in this turn of
  // the event loop, so a run of removals is one write): a crash a moment later must not
  // bring back a spot that already aired.
  SongsListModel& songsModel = songs_.Model();
  const auto songsSoon = [this] { Schedule(songsTimer_, kFollowMs); };
  connect(&songsModel, &QAbstractItemModel::rowsInserted, this, songsSoon);
  connect(&songsModel, &QAbstractItemModel::rowsMoved, this, songsSoon);
  connect(&songsModel, &QAbstractItemModel::modelReset, this, songsSoon);
  connect(&songsModel, &QAbstractItemModel::layoutChanged, this, songsSoon);
  connect(&songsModel, &QAbstractItemModel::dataChanged, this, songsSoon);
  connect(&songsModel, &QAbstractItemModel::rowsRemoved, this, [this] { Schedule(songsTimer_, 0); });
  connect(&songsModel, &SongsListModel::rowOnAir, this, [this](std::uint64_t id) {
    lastOnAir_ = id;
    Schedule(songsTimer_, 0);
  });

  connect(&adverts_.List(), &AdvertList::rowsEdited, this, [this] {
    advertsEdited_ = true;
    Schedule(advertsTimer_, kFollowMs);
  });
  connect(&adverts_.List(), &AdvertList::listRead, this, [this] {
    advertsEdited_ = false;
    Schedule(advertsTimer_, kFollowMs);
  });

  const auto programsSoon = [this] { Schedule(programsTimer_, kFollowMs); };
  connect(&programs_, &ProgramScheduler::programsEnabledChanged, this, programsSoon);
  connect(&programs_.List(), &QAbstractItemModel::rowsRemoved, this, programsSoon);
  connect(&programs_.List(), &QAbstractItemModel::rowsInserted, this, programsSoon);
  connect(&programs_.List(), &QAbstractItemModel::modelReset, this, programsSoon);
}

QString EnsurePlay::SongsSnapshotPath() const { return snapshot::PathIn(driveC_, snapshot::kSongsFile); }
QString EnsurePlay::AdvertsSnapshotPath() const { return snapshot::PathIn(driveC_, snapshot::kAdvertsFile); }
QString EnsurePlay::ProgramsMarkerPath() const { return snapshot::PathIn(driveC_, snapshot::kProgramsFile); }

void EnsurePlay::SetEnsurePlay(bool on) {
  if (!on) {
    // Switching off always works, also with an empty songs list: the toggle must never
    // show off while the tick runs and the files wait to restore a list at the next start.
    timers_.Stop(timerid::kEnsurePlay);
    for (QTimer* t : {&songsTimer_, &advertsTimer_, &programsTimer_}) t->stop();
    keepSongsCopy_ = false;
    if (hooks_.resetPassCount) hooks_.resetPassCount();
    // After a recovery the advert list on air was read from its snapshot: its bytes are
    // kept, so that switching on again can write them back after the file is gone.
    if (AdvertsFromSnapshot()) {
      QByteArray bytes;
      if (stationfile::ReadWhole(AdvertsSnapshotPath(), snapshot::kMaxCopyBytes, bytes, stationfile::Empty::Allowed))
        advertsKept_ = bytes;
    }
    snapshot::RemoveAll(driveC_);
    on_ = false;
    emit ensurePlayChanged(false);
    log_.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("Ensure Play Disabled"), QString());
    return;
  }
  SwitchOn(true);
}

void EnsurePlay::SwitchOn(bool saveSongs) {
  if (songs_.Count() == 0) {
    dialogs_.Message(QStringLiteral("To Ensure play you should have at least songs in play list"),
                     QStringLiteral("KORVO XA"), Dialogs::Icon::None);
    on_ = false;
    emit ensurePlayChanged(false);
    log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("Ensure Play Disabled"),
                      QStringLiteral("Play List was Empty"));
    return;
  }
  QDir().mkpath(driveC_);
  followFailed_ = false;
  keepSongsCopy_ = !saveSongs;
  if (saveSongs) {
    SaveSongsSnapshot(true);
  } else {
    log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("Play List Copy Kept As It Was"), SongsSnapshotPath());
  }
  // No advert list loaded, or one gone since: an older copy stays as it was. One edited
  // since it was read is written as it is now.
  if (advertsEdited_)
    SaveEditedAdverts();
  else if (AdvertsFromSnapshot() && !advertsKept_.isNull() && !QFileInfo::exists(AdvertsSnapshotPath()))
    stationfile::WriteWhole(AdvertsSnapshotPath(), advertsKept_);
  else
    snapshot::CopyWhole(adverts_.List().EplPath(), AdvertsSnapshotPath());
  if (programs_.ProgramsEnabled())
    stationfile::WriteWhole(ProgramsMarkerPath(), snapshot::ProgramsMarkerBytes(programs_.List().Rows()));
  if (hooks_.autoPlay) hooks_.autoPlay();
  timers_.Start(timerid::kEnsurePlay, kTickPeriodMs);
  on_ = true;
  log_.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("Ensure Play Enabled"), QString());
  emit ensurePlayChanged(true);
}

bool EnsurePlay::AdvertsFromSnapshot() const {
  const QString epl = adverts_.List().EplPath();
  return !epl.isEmpty() && QFileInfo(epl).absoluteFilePath() == QFileInfo(AdvertsSnapshotPath()).absoluteFilePath();
}

void EnsurePlay::RenewSongsSnapshot() {
  if (!on_ || songs_.Count() == 0) return;
  // A new list on air replaces whatever the kept copy held.
  keepSongsCopy_ = false;
  SaveSongsSnapshot(false);
}

void EnsurePlay::Schedule(QTimer& timer, int ms) {
  if (!on_) return;
  if (timer.isActive() && timer.remainingTime() <= ms) return;
  timer.start(ms);
}

int EnsurePlay::LastOnAirRow() const {
  const int row = lastOnAir_ == 0 ? -1 : songs_.Model().RowOfId(lastOnAir_);
  return std::max(row, 0);
}

void EnsurePlay::FollowSongs() {
  if (!on_ || keepSongsCopy_ || songs_.Count() == 0) return;
  const QByteArray bytes = snapshot::SongsBytes(songs_, LastOnAirRow());
  if (bytes == songsWritten_) return;
  if (!stationfile::WriteWhole(SongsSnapshotPath(), bytes)) {
    if (!followFailed_)
      log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("Play List Not Saved"), SongsSnapshotPath());
    followFailed_ = true;
    return;
  }
  followFailed_ = false;
  songsWritten_ = bytes;
}

void EnsurePlay::FollowAdverts() {
  if (!on_) return;
  const AdvertList& list = adverts_.List();
  const QString path = AdvertsSnapshotPath();
  if (!advertsEdited_) {
    // Cleared (or a list without spots read): a crash must not bring back adverts the
    // operator took away.
    if (list.Count() == 0)
      QFile::remove(path);
    else
      snapshot::CopyWhole(list.EplPath(), path);
    return;
  }
  SaveEditedAdverts();
}

void EnsurePlay::SaveEditedAdverts() {
  // Edited by hand: the list itself is written, as the planners write their lists.
  const AdvertList& list = adverts_.List();
  const QString path = AdvertsSnapshotPath();
  QList<AdvertSpot> spots;
  for (int row = 0; row < list.Count(); ++row) spots.append(list.At(row));
  QList<int> leftOut;
  if (epl::SaveEpl(path, QDate::currentDate(), spots, &leftOut) != 0)
    log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("AD's Play List Not Saved"), path);
  else if (!leftOut.isEmpty())
    log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("AD's Not Saved: %1").arg(leftOut.size()), path);
}

void EnsurePlay::FollowPrograms() {
  if (!on_) return;
  if (programs_.ProgramsEnabled())
    stationfile::WriteWhole(ProgramsMarkerPath(), snapshot::ProgramsMarkerBytes(programs_.List().Rows()));
  else
    QFile::remove(ProgramsMarkerPath());
}

void EnsurePlay::SaveSongsSnapshot(bool box) {
  const QString path = SongsSnapshotPath();
  int leftOut = 0;
  const QByteArray bytes = snapshot::SongsBytes(songs_, LastOnAirRow(), &leftOut);
  if (!stationfile::WriteWhole(path, bytes)) {
    // Renewed while nobody may be watching: a box would wait for an operator, the log not.
    if (box)
      dialogs_.Message(path, QStringLiteral("KORVO couldn't create out file"), Dialogs::Icon::Warning);
    else
      log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("Play List Not Saved"), path);
    return;
  }
  songsWritten_ = bytes;
  log_.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("Play List Saved"), path);
  if (leftOut > 0) log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("Clips Not Saved: %1").arg(leftOut), path);
}

void EnsurePlay::RecoverAfterRestart() {
  // Before the advert list and the programs marker are read: switching ensure play on
  // copies no advert list (none is loaded yet) and writes no marker (PRG is still off),
  // so both survive to be read below.
  const QString songs = SongsSnapshotPath();
  // Taken before switching on writes the snapshot anew.
  const QDateTime songsSavedAt = QFileInfo(songs).lastModified();
  // Anything but a play list is left where it is rather than read as clip paths and then
  // written back over itself.
  int linesNotUsed = 0;
  if (IsPrlFile(songs) == 1 && loader_.LoadPrl(songs, &linesNotUsed) == 0) {
    // The advert rows get their "* " titles back, which the mix and the styles go by.
    QByteArray bytes;
    if (stationfile::ReadWhole(songs, snapshot::kMaxSongsBytes, bytes)) snapshot::RestoreTitles(bytes, songs_);
  }
  // Switching on writes the copy again from the songs list. When the reader could not
  // use every line, that would lose those clips for every later start: the copy stays.
  if (songs_.Count() > 0) SwitchOn(linesNotUsed == 0);

  adverts_.LoadAdvertList(AdvertsSnapshotPath());
  // Killed within a block's lead minute, after the block went in: it is in the songs list
  // already and must not go in (and play) twice.
  if (songs_.Count() > 0) adverts_.LeaveOutBlocksAlreadyIn(songsSavedAt);
  if (adverts_.List().Count() > 0) adverts_.SetAdvertsEnabled(true);

  QFile marker(ProgramsMarkerPath());
  if (stationfile::OpenForReading(marker)) {
    // A marker that holds the programs list brings back the list on air (programs that
    // fired or were cleared stay gone); a bare one reads the table anew.
    const QByteArray bytes = marker.read(snapshot::kMaxCopyBytes);
    marker.close();
    QList<ProgramRow> rows;
    if (snapshot::ProgramsFromMarker(bytes, rows))
      programs_.RestorePrograms(std::move(rows));
    else
      programs_.SetProgramsEnabled(true);
  }
}
