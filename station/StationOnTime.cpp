#include "station/StationOnTime.h"

#include "adverts/DayMinutes.h"
#include "deck/DeckControl.h"
#include "formats/TimeText.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/PlayLog.h"
#include "platform/TimerIds.h"
#include "platform/TimerTable.h"
#include "songs/ClipEntry.h"
#include "station/SongsCommands.h"
#include "station/Station.h"

namespace {

constexpr int kTickMs = 250;
// Enough songs to fill the planning's horizon.
constexpr int kSongsAhead = 30;

// The next moment after now at the "HH:MM" time of day; invalid for no time of day.
QDateTime NextAt(const QString& time, int listRows, const QDateTime& now) {
  const int minutes = MinutesOfDay(time, listRows);
  if (minutes < 1 || minutes > 1440) return {};
  QDateTime at = QDateTime(now.date(), QTime(0, 0)).addSecs(qint64(minutes) * 60);
  if (at <= now) at = at.addDays(1);
  return at;
}

}  // namespace

StationOnTime::StationOnTime(Station& station) : station_(station) {
  mix_ = std::make_unique<OnTimeMix>(station.DeckSet(), station.Mix().Engine(), station.MixInForce(),
                                     station.Context().clock, static_cast<TimedStarts&>(*this));
  // The setting is looked at with the clock's tick, so the planning's own timer runs only
  // while it is on.
  connect(&station.Timers(), &TimerTable::Timeout, this, [this](int id) {
    if (id == timerid::kClock) ApplySetting(station_.Settings().advertTiming == 1);
    if (id == timerid::kOnTime) Tick();
  });
}

StationOnTime::~StationOnTime() { ApplySetting(false); }

void StationOnTime::ApplySetting(bool on) {
  if (on == on_) return;
  on_ = on;
  station_.AdvertSet().SetOnTime(on);
  station_.Programs().SetOnTime(on);
  if (on)
    station_.Timers().Start(timerid::kOnTime, kTickMs);
  else
    station_.Timers().Stop(timerid::kOnTime);
}

void StationOnTime::Tick() {
  ApplySetting(station_.Settings().advertTiming == 1);
  if (on_) mix_->Tick();
}

std::optional<TimedStarts::Due> StationOnTime::NextStart(const QDateTime& now, int64_t horizonMs) {
  std::optional<Due> next;
  const auto consider = [&](Kind kind, const QString& time, int rows, int leadMinutes) {
    const QDateTime at = NextAt(time, rows, now);
    if (!at.isValid() || now.msecsTo(at) > horizonMs || (next && next->at <= at)) return;
    next = Due{at, int64_t(leadMinutes) * 60 * 1000};
    kind_ = kind;
    time_ = time;
  };
  // A program goes first when both fall on one minute: it replaces the list a block would
  // go into.
  const ProgramScheduler& programs = station_.Programs();
  if (programs.ProgramsEnabled()) {
    for (int row = 0; row < programs.List().Count(); ++row)
      consider(Kind::Program, programs.List().At(row).time, programs.List().Count(), ProgramScheduler::kLeadMinutes);
  }
  const Adverts& adverts = station_.AdvertSet();
  if (adverts.AdvertsEnabled()) {
    for (const QString& entry : adverts.List().Blocks().Entries())
      consider(Kind::Block, entry, adverts.List().Count(), AdvertClockCheck::kLeadMinutes);
  }
  return next;
}

bool StationOnTime::Arm(const Due&) {
  if (kind_ == Kind::Block) return station_.AdvertSet().InsertDueBlock(time_);
  ProgramScheduler& programs = station_.Programs();
  for (int row = 0; row < programs.List().Count(); ++row) {
    if (programs.List().At(row).time == time_) return programs.FireProgram(row);
  }
  return false;
}

std::vector<int64_t> StationOnTime::LengthsAfterNextMs() {
  // The clip in the free deck is the selected row; the automatic load takes the rows after
  // it, round to the top. A row not measured, or an advert, ends what is known.
  std::vector<int64_t> lengths;
  SongsList& songs = station_.Songs();
  const int fps = station_.Settings().fps;
  const int selected = songs.SelectedRow();
  if (selected < 0 || songs.Count() == 0) return lengths;
  for (int i = 1; i < songs.Count() && int(lengths.size()) < kSongsAhead; ++i) {
    const ClipEntry& row = songs.At((selected + i) % songs.Count());
    const qint64 frames = timetext::DurationToFrames(row.duration, fps);
    if (IsAdvertTitle(row.title) || frames <= 0) break;
    lengths.push_back(timetext::MillisecondsFromFrames(frames, fps));
  }
  return lengths;
}

bool StationOnTime::MoveSongUp(int from, int to) {
  SongsList& songs = station_.Songs();
  const int selected = songs.SelectedRow();
  const int count = songs.Count();
  // A shuffle or a count at work owns the list until it ends.
  if (songs.Busy() || selected < 0 || to < 0 || from <= to || from >= count) return false;
  const int fromRow = (selected + from) % count;
  const int toRow = (selected + to) % count;
  // Across the list's end the move would shift the rows before the selection; the plan is
  // not worth reordering the top of the list for.
  if (fromRow <= toRow || IsAdvertTitle(songs.At(fromRow).title)) return false;
  if (to == 0) {
    // The song goes into the free deck in place of the clip there, which must be the
    // selected row's: one the operator put in by hand is left alone.
    const int deck = FreeDeck(station_.DeckSet());
    if (deck == 0 || station_.DeckSet().ClipPath(deck) != paths::ResolvePath(songs.At(selected).path)) return false;
  }
  const QString title = songs.At(fromRow).title;
  if (!songs.Model().Move(fromRow, toRow)) return false;
  if (to == 0) {
    songs.SelectItem(toRow);
    station_.PlayList().Feed().LoadSelectedIntoPlayer(toRow);
  }
  station_.Context().playLog.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("Song Moved For On-Time Block"), title);
  return true;
}
