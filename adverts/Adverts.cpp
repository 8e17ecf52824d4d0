#include "adverts/Adverts.h"

#include <QFileInfo>

#include "adverts/DayMinutes.h"
#include "formats/AdvertPath.h"
#include "formats/TimeText.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/PlayLog.h"
#include "platform/TimerIds.h"
#include "platform/TimerTable.h"
#include "songs/ClipEntry.h"
#include "songs/SongsList.h"

namespace {

const QString kTitle = QStringLiteral("KORVO XA");
constexpr int kCheckPeriodMs = 1000;

// The one file chosen in an open dialog, or empty when it was cancelled or is not there.
QString ChooseFile(Dialogs& dialogs, const QString& folder, const QString& filter) {
  const QStringList chosen = dialogs.OpenFiles(QStringLiteral("Open"), folder, filter, false);
  if (chosen.isEmpty() || !QFileInfo::exists(chosen.first())) return {};
  return chosen.first();
}

}  // namespace

Adverts::Adverts(SongsList& songs, PlayerFeed& feed, TimerTable& timers, Dialogs& dialogs, const Clock& clock,
                 PlayLog& log, Hooks hooks, QObject* parent)
    : QObject(parent),
      songs_(songs),
      timers_(timers),
      dialogs_(dialogs),
      clock_(clock),
      log_(log),
      hooks_(std::move(hooks)),
      list_(log),
      insertion_(list_, songs, feed),
      clockCheck_(list_, insertion_, dialogs, clock, hooks_.mixing) {
  connect(&insertion_, &AdvertInsertion::blockInserted, this, &Adverts::blockInserted);
}

bool Adverts::OnTimer(int id) {
  if (id != timerid::kAdvertCheck) return false;
  if (!onTime_) clockCheck_.Check();
  return true;
}

int Adverts::LeaveOutBlocksAlreadyIn(const QDateTime& songsSavedAt) {
  const QDateTime now = clock_.Now();
  const QDateTime minuteBegan(now.date(), QTime(now.time().hour(), now.time().minute()));
  if (!songsSavedAt.isValid() || songsSavedAt < minuteBegan) return 0;
  const int nowMinutes = MinutesOfDay(timetext::ClockText(now.time()), list_.Count());
  int left = 0;
  for (int k = list_.Blocks().Count() - 1; k >= 0; --k) {
    const QString entry = list_.Blocks().At(k);
    if (MinutesUntil(MinutesOfDay(entry, list_.Count()), nowMinutes) != AdvertClockCheck::kLeadMinutes) continue;
    if (!SongsHoldBlock(entry)) continue;
    list_.RemoveBlockAt(k);
    log_.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("AD Block Already Loaded"), entry);
    ++left;
  }
  return left;
}

bool Adverts::SongsHoldBlock(const QString& blockTime) const {
  // A list read back from a play list keeps paths, not the "* " titles: the block is known
  // by its spots' clips, one after another in its order, as the insertion put them.
  QStringList clips;
  for (int row = 0; row < list_.Count(); ++row) {
    if (list_.At(row).blockTime == blockTime) clips << list_.At(row).clipPath;
  }
  const int count = songs_.Count();
  if (clips.isEmpty() || clips.size() > count) return false;
  // The list plays round as a loop, and ensure play keeps it from where the station goes
  // on: a block partly aired before the restart wraps round its end.
  for (int first = 0; first < count; ++first) {
    int n = 0;
    while (n < clips.size() && songs_.At((first + n) % count).path == clips[n]) ++n;
    if (n == clips.size()) return true;
  }
  return false;
}

void Adverts::SetAdvertsEnabled(bool on) {
  enabled_ = on;
  if (on)
    timers_.Start(timerid::kAdvertCheck, kCheckPeriodMs);
  else
    timers_.Stop(timerid::kAdvertCheck);
  emit advertsEnabledChanged(on);
  log_.WritePlayLog(QStringLiteral("ACC"), on ? QStringLiteral("Adverts Enabled") : QStringLiteral("Adverts Disabled"),
                    QString());
  // The lists were laid out anew: bring the songs list's current clip back into view.
  if (songs_.Count() > 0) songs_.CurrentItem();
}

void Adverts::OpenAdvertList() {
  const QString path = ChooseFile(dialogs_, adListFolder_, QStringLiteral("Spotwright play list Files (*.epl)"));
  if (path.isEmpty()) return;
  adListFolder_ = FolderOfPath(path);
  LoadAdvertList(path);
}

int Adverts::LoadAdvertList(const QString& path) {
  return list_.LoadAdvertList(path, hooks_.loadingType ? hooks_.loadingType() : 0);
}

void Adverts::Clear() {
  if (list_.Count() == 0) return;
  const Dialogs::Answer a = dialogs_.Message(QStringLiteral("Clear Adverts Play List?"), kTitle,
                                             Dialogs::Icon::Question, Dialogs::Buttons::YesNo, Dialogs::Answer::No);
  if (a != Dialogs::Answer::No) list_.ClearAdvertList();
}

void Adverts::LoadBlock() {
  if (list_.Count() == 0) return;
  const QString block = list_.At(list_.CurrentRow()).blockTime;
  if (!AskToLoadBlock(dialogs_, block)) return;
  insertion_.InsertAdvertBlock(block);
  log_.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("AD Block Loaded Manual"), block);
}

void Adverts::LoadBlockNow() {
  if (!list_.Manual()) list_.SetManual(true);
  LoadBlock();
}

void Adverts::ImportAd() {
  const QString path = ChooseFile(dialogs_, AdvertsFolder(), QStringLiteral("MPEG Audio Files (*.mp3);;All Files (*)"));
  if (path.isEmpty()) return;
  // The name is shown in capitals like the planners' names; the path stays as the file
  // system spells it, which is case-sensitive here.
  AdvertSpot spot{QStringLiteral("00:00"), QString(), QFileInfo(path).completeBaseName().toUpper(), path};
  int at = 0;
  if (list_.Count() > 0) {
    const int row = list_.CurrentRow();
    spot.blockTime = list_.At(row).blockTime;
    at = row + 1;
  }
  list_.InsertRow(at, std::move(spot));
  list_.SelectRow(at);
}

void Adverts::RemoveAd() {
  if (list_.Count() == 0) return;
  const int row = list_.CurrentRow();
  list_.RemoveRow(row);
  if (list_.Count() > 0) list_.SelectRow(std::min(row, list_.Count() - 1));
}
