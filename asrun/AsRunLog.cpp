/*
 * Turns on-air events into as-run lines. OnAir works out what a clip aired for and keeps it by
 * serial, Updated refreshes the kept clip, and OffAir drops it and hands one finished line to the
 * writer. Advert blocks going in and day programs loading feed the schedule before their clips
 * air. After every change, the clips still on air are written again to the on-air file.
 */
#include "asrun/AsRunLog.h"

#include "adverts/Adverts.h"
#include "onair/OnAirEvents.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/PlayLog.h"
#include "programs/ProgramScheduler.h"
#include "songs/SongsList.h"

AsRunLog::AsRunLog(OnAirEvents& events, Adverts& adverts, ProgramScheduler& programs, const SongsList& songs,
                   const Clock& clock, PlayLog& log, const QString& folder, QObject* parent)
    : QObject(parent),
      adverts_(adverts),
      songs_(songs),
      clock_(clock),
      log_(log),
      writer_(folder, [this](const QString& path, bool ok) {
        // The writer calls this on its own thread. The queued call runs WriteFailed on this
        // object's thread instead.
        QMetaObject::invokeMethod(this, [this, path, ok] { WriteFailed(path, ok); }, Qt::QueuedConnection);
      }) {
  connect(&events, &OnAirEvents::clipOnAir, this, &AsRunLog::OnAir);
  connect(&events, &OnAirEvents::clipUpdated, this, &AsRunLog::Updated);
  connect(&events, &OnAirEvents::clipOffAir, this, &AsRunLog::OffAir);
  connect(&adverts, &Adverts::blockInserted, this,
          [this](const QString&, const QList<AdvertSpot>& spots) { BlockInserted(spots); });
  connect(&programs, &ProgramScheduler::programLoaded, this, &AsRunLog::ProgramLoaded);
  // Clips already on air (a log built after the station started).
  for (const OnAirClip& clip : events.OnAirNow()) onAir_[clip.serial] = {clip, {}};
  // With no clip on air the list is empty, and the writer then removes the on-air file.
  WriteOnAirFile();
}

AsRunLog::~AsRunLog() = default;

void AsRunLog::BlockInserted(const QList<AdvertSpot>& spots) {
  QList<AdvertSpot> resolved = spots;
  // As the songs list hands them to the decks.
  for (AdvertSpot& spot : resolved) spot.clipPath = paths::ResolvePath(spot.clipPath);
  schedule_.RememberBlock(resolved, clock_.Now());
}

void AsRunLog::ProgramLoaded(const QString& time) {
  QStringList clips;
  clips.reserve(songs_.Count());
  // Paths are resolved as the decks resolve them, so ForClip later compares like with like.
  for (const ClipEntry& row : songs_.Model().Rows()) clips << paths::ResolvePath(row.path);
  schedule_.RememberProgram(time, clips);
}

QList<AdvertSpot> AsRunLog::ListedSpots(const QString& path) const {
  QList<AdvertSpot> spots;
  const AdvertList& list = adverts_.List();
  for (int row = 0; row < list.Count(); ++row) {
    if (paths::ResolvePath(list.At(row).clipPath) == path) spots << list.At(row);
  }
  return spots;
}

void AsRunLog::OnAir(const OnAirClip& clip) {
  Scheduled scheduled;
  // Deck 2 uses slot 1, and any other deck number uses slot 0.
  std::optional<std::pair<QString, Scheduled>>& last = lastInDeck_[clip.deck == 2 ? 1 : 0];
  // A resumed clip with the same path as the deck's last one keeps what it aired for, so a pause
  // does not use up a second waiting spot. An advert first takes a waiting spot and otherwise
  // falls back to the nearest listed block.
  if (clip.resumed && last && last->first == clip.path) {
    scheduled = last->second;
  } else if (clip.category == QLatin1String("ADV")) {
    scheduled = schedule_.TakeAdvert(clip.path, clip.startedAt);
    if (scheduled.time.isEmpty()) scheduled = AsRunSchedule::NearestListed(clip.startedAt, ListedSpots(clip.path));
  }
  // Non-adverts, and adverts matched by neither step, get the day program's time if the clip is
  // among its clips; otherwise the time stays empty.
  if (scheduled.time.isEmpty()) scheduled = schedule_.ForClip(clip.path);
  last = std::make_pair(clip.path, scheduled);
  onAir_[clip.serial] = {clip, scheduled};
  WriteOnAirFile();
}

void AsRunLog::Updated(const OnAirClip& clip) {
  const auto it = onAir_.find(clip.serial);
  if (it == onAir_.end()) return;
  it->second.clip = clip;
  WriteOnAirFile();
}

void AsRunLog::OffAir(const OffAirClip& off) {
  const auto it = onAir_.find(off.clip.serial);
  // A clip never seen going on air still gets a line, with nothing scheduled.
  Airing airing{off.clip, it != onAir_.end() ? it->second.scheduled : Scheduled{}};
  if (it != onAir_.end()) onAir_.erase(it);
  AsRunLine line = LineOf(airing);
  // How long it played and how it ended are only known now; LineOf marks every line as still on
  // air.
  line.played = off.played;
  line.ended = AirEndWord(off.how);
  writer_.Append(line);
  WriteOnAirFile();
}

AsRunLine AsRunLog::LineOf(const Airing& a) {
  AsRunLine line;
  line.date = a.clip.startedAt.date();
  line.scheduled = a.scheduled.time;
  line.onAirAt = a.clip.startedAt.time();
  line.category = a.clip.category;
  line.block = a.scheduled.block;
  line.spotCode = a.scheduled.spotCode;
  // A spot by the name its advert list gives it, whatever its file's tags say.
  line.title = a.scheduled.spotName.isEmpty() ? a.clip.DisplayTitle() : a.scheduled.spotName;
  line.path = a.clip.path;
  line.ended = QLatin1String(asrun::kOnAirEnd);
  return line;
}

void AsRunLog::WriteOnAirFile() {
  QList<AsRunLine> lines;
  // The map is ordered by serial, so the on-air file lists the clips in the order they went on
  // air.
  for (const auto& [serial, airing] : onAir_) lines << LineOf(airing);
  writer_.SetOnAir(lines);
}

void AsRunLog::WriteFailed(const QString& path, bool ok) {
  // Once a failure: the lines wait and are tried again.
  if (!ok) log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("As-Run Log Not Written"), path);
}
