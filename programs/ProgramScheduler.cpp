#include "programs/ProgramScheduler.h"

#include "adverts/DayMinutes.h"
#include "formats/ProgramsTable.h"
#include "formats/TimeText.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/PlayLog.h"
#include "platform/TimerIds.h"
#include "platform/TimerTable.h"
#include "programs/SilentShuffle.h"
#include "songs/ClipLoader.h"
#include "songs/PlayerFeed.h"
#include "songs/SongsList.h"

namespace {

constexpr int kCheckPeriodMs = 1000;

}  // namespace

ProgramScheduler::ProgramScheduler(SongsList& songs, ClipLoader& loader, PlayerFeed& feed, CrtRand& rand,
                                   TimerTable& timers, const Clock& clock, PlayLog& log, QString startFolder,
                                   Hooks hooks, QObject* parent)
    : QObject(parent),
      songs_(songs),
      loader_(loader),
      feed_(feed),
      rand_(rand),
      timers_(timers),
      clock_(clock),
      log_(log),
      startFolder_(std::move(startFolder)),
      hooks_(std::move(hooks)) {
  connect(&list_, &QAbstractItemModel::modelReset, this, [this] { selected_ = -1; });
  connect(&list_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int) {
    if (selected_ == first)
      selected_ = -1;
    else if (selected_ > first)
      --selected_;
  });
}

int ProgramScheduler::LoadProgramsTable() {
  QList<ProgramEntry> entries;
  const QString path = programs::ProgramsFilePath(startFolder_);
  int skipped = 0;
  if (programs::ReadProgramsFile(path, entries, &skipped) != 1) return programs::kReadFailed;
  // A line that is no whole program is left out; the log says so, since the show it
  // may have been will not air.
  if (skipped > 0)
    log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("Program Lines Skipped: %1").arg(skipped), path);
  QList<ProgramRow> rows;
  for (const ProgramEntry& e : entries) {
    ProgramRow row;
    if (RowOfEntry(e, row)) rows.prepend(std::move(row));
  }
  list_.Replace(std::move(rows));
  return 1;
}

void ProgramScheduler::SetProgramsEnabled(bool on) {
  if (on) {
    LoadProgramsTable();
    SwitchOn();
    return;
  }
  enabled_ = false;
  timers_.Stop(timerid::kProgramCheck);
  list_.Clear();
  if (hooks_.status) hooks_.status(QStringLiteral("PROGRAMS UNLOADED"));
  log_.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("Programs Unloaded"), QString());
  emit programsEnabledChanged(enabled_);
}

void ProgramScheduler::RestorePrograms(QList<ProgramRow> rows) {
  list_.Replace(std::move(rows));
  SwitchOn();
}

void ProgramScheduler::SwitchOn() {
  const auto status = [this](const QString& text) {
    if (hooks_.status) hooks_.status(text);
  };
  const int n = list_.Count();
  if (n > 0) {
    const QString text =
        n == 1 ? QStringLiteral("%1 PROGRAM LOADED").arg(n) : QStringLiteral("%1 PROGRAMS LOADED").arg(n);
    status(text);
    log_.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("Programs Loaded"), text);
    enabled_ = true;
    timers_.Start(timerid::kProgramCheck, kCheckPeriodMs);
  } else {
    enabled_ = false;
    timers_.Stop(timerid::kProgramCheck);
    status(QStringLiteral("0 programs found"));
    log_.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("Programs Not Found"), QString());
  }
  emit programsEnabledChanged(enabled_);
}

bool ProgramScheduler::OnTimer(int id) {
  if (id != timerid::kProgramCheck) return false;
  CheckPrograms();
  return true;
}

void ProgramScheduler::CheckPrograms() {
  if (onTime_) return;
  if (hooks_.mixing && hooks_.mixing()) return;
  const int count = list_.Count();
  if (count == 0) return;
  const int now = MinutesOfDay(timetext::ClockText(clock_.Now().time()), count);
  // The count is taken once: the row that moves up into a fired one's place waits for the
  // next tick, so two programs of one time replace the list one second apart.
  for (int i = 0; i < count && i < list_.Count(); ++i) {
    // Round the clock, as the advert check counts: a program at 00:01 is due at 23:58.
    if (MinutesUntil(MinutesOfDay(list_.At(i).time, list_.Count()), now) != kLeadMinutes) continue;
    FireProgram(i);
  }
}

bool ProgramScheduler::FireProgram(int row) {
  if (!LoadProgramNow(row)) return false;
  const int top = songs_.CurrentItem();
  feed_.LoadSelectedIntoPlayer(top);
  return true;
}

bool ProgramScheduler::LoadProgramNow(int row) {
  if (row < 0 || row >= list_.Count()) return false;
  const ProgramRow program = list_.At(row);
  // A table from an old station names its lists by drive letter.
  const QString path = paths::ResolvePath(program.playList);
  // The row has had its time either way: it is not tried again every second of its minute.
  list_.Remove(row);
  if (loader_.ReplaceWithPrl(path) != 0) {
    // The list on air plays on: an empty one would be dead air, then a restart.
    log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("Program Play List Not Loaded"), path);
    return false;
  }
  if (program.shuffle.left(2).compare(QLatin1String("1"), Qt::CaseInsensitive) == 0) ShuffleSilently(songs_, rand_);
  // The list was emptied and filled afresh, so its top row is the first: the view may not
  // have laid out the new rows yet and still show the old list's scroll position.
  songs_.SelectItem(0);
  emit programLoaded(program.time);
  return true;
}

void ProgramScheduler::LoadSelectedProgramNow() {
  const int row = SelectedRow();
  if (row < 0) return;
  if (LoadProgramNow(row) && hooks_.loadNext && hooks_.loadNext()) feed_.LoadSelectedIntoPlayer(songs_.CurrentItem());
}
