#include "programs/EnsurePlay.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "adverts/Adverts.h"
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
#include "songs/SongsListFile.h"

namespace {

constexpr int kTickPeriodMs = 4000;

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
}

QString EnsurePlay::SongsSnapshotPath() const { return snapshot::PathIn(driveC_, snapshot::kSongsFile); }
QString EnsurePlay::AdvertsSnapshotPath() const { return snapshot::PathIn(driveC_, snapshot::kAdvertsFile); }
QString EnsurePlay::ProgramsMarkerPath() const { return snapshot::PathIn(driveC_, snapshot::kProgramsFile); }

void EnsurePlay::SetEnsurePlay(bool on) {
  if (!on) {
    // Switching off always works, also with an empty songs list: the toggle must never
    // show off while the tick runs and the files wait to restore a list at the next start.
    timers_.Stop(timerid::kEnsurePlay);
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
  if (saveSongs) {
    SaveSongsSnapshot(true);
  } else {
    log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("Play List Copy Kept As It Was"), SongsSnapshotPath());
  }
  // No advert list loaded, or one gone since: an older copy stays as it was.
  if (AdvertsFromSnapshot() && !advertsKept_.isNull() && !QFileInfo::exists(AdvertsSnapshotPath()))
    stationfile::WriteWhole(AdvertsSnapshotPath(), advertsKept_);
  else
    snapshot::CopyWhole(adverts_.List().EplPath(), AdvertsSnapshotPath());
  if (programs_.ProgramsEnabled()) snapshot::CreateMarker(ProgramsMarkerPath());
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
  if (on_ && songs_.Count() > 0) SaveSongsSnapshot(false);
}

void EnsurePlay::SaveSongsSnapshot(bool box) {
  const QString path = SongsSnapshotPath();
  QStringList leftOut;
  if (SaveSongsList(songs_, path, &leftOut) != 0) {
    // Renewed while nobody may be watching: a box would wait for an operator, the log not.
    if (box)
      dialogs_.Message(path, QStringLiteral("KORVO couldn't create out file"), Dialogs::Icon::Warning);
    else
      log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("Play List Not Saved"), path);
    return;
  }
  log_.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("Play List Saved"), path);
  if (!leftOut.isEmpty())
    log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("Clips Not Saved: %1").arg(leftOut.size()), path);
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
  if (IsPrlFile(songs) == 1) loader_.LoadPrl(songs, &linesNotUsed);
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
    marker.close();
    programs_.SetProgramsEnabled(true);
  }
}
