/*
 * Keeps the creator list's state beside the songs list. The row model's insert, remove, reset and
 * change signals set the modified flag. Unmarked restores the flag after changes that are not
 * edits. SetModified and SetStatus emit signals for the window. The totals are summed by TotalOf
 * from each row's duration text at the fixed frame rate.
 */
#include "tools/prlcreator/CreatorList.h"

#include "formats/TimeText.h"
#include "platform/Dialogs.h"
#include "songs/StatusTexts.h"

namespace creator {

// The log is built on the clock and the list on the log; the header declares them in that order,
// so each exists before it is used.
CreatorList::CreatorList(QObject* parent) : QObject(parent), log_(clock_, QString()), list_(log_) {
  // Any change to the rows is an edit; no operation has to remember to say so.
  SongsListModel& m = list_.Model();
  const auto edited = [this] { SetModified(true); };
  connect(&m, &QAbstractItemModel::rowsInserted, this, edited);
  connect(&m, &QAbstractItemModel::rowsRemoved, this, edited);
  connect(&m, &QAbstractItemModel::modelReset, this, edited);
  connect(&m, &QAbstractItemModel::dataChanged, this, edited);
  status_ = texts::kReady;
}

void CreatorList::SetModified(bool on) {
  // Only a real change emits, so repeated edits send modifiedChanged once.
  if (on == modified_) return;
  modified_ = on;
  emit modifiedChanged(on);
}

void CreatorList::SetStatus(const QString& text) {
  status_ = text;
  emit statusChanged(text);
}

// Each duration of the required length is turned into frames and then milliseconds and summed. The
// sum is turned back into frames for display, and any other entry, such as an empty one, adds
// nothing.
QString TotalOf(const QStringList& durations) {
  qint64 ms = 0;
  for (const QString& d : durations)
    if (d.size() == timetext::kDurationLength)
      ms += timetext::MillisecondsFromFrames(timetext::DurationToFrames(d, kFps), kFps);
  return timetext::FormatFrames(timetext::FramesFromMilliseconds(ms, kFps), kFps);
}

void CreatorList::RecomputeTotal() {
  QStringList durations;
  for (const ClipEntry& e : Model().Rows()) durations << e.duration;
  list_.SetListDuration(TotalOf(durations));
}

int CreatorList::UnmeasuredCount() const {
  int n = 0;
  for (const ClipEntry& e : list_.Model().Rows())
    if (e.duration.isEmpty() || e.duration == QLatin1String(timetext::kUnmeasured)) ++n;
  return n;
}

bool CreatorList::New(Dialogs& dialogs) {
  // An unmodified list is cleared without asking.
  if (modified_ && dialogs.Message(QStringLiteral("Clear all items?"), kTitle, Dialogs::Icon::Question,
                                   Dialogs::Buttons::YesNo, Dialogs::Answer::Yes) != Dialogs::Answer::Yes)
    return false;
  // Emptying the list is no edit of its own: a list that was saved stays saved.
  Unmarked([this] { list_.ClearSongsList(); });
  SetStatus(texts::kReady);
  return true;
}

void CreatorList::DeleteClip() {
  const int row = list_.CurrentItem();
  if (row < 0) return;
  Model().Remove(row);
  if (Count() == 0) {
    // With no rows left the total is set straight to the unmeasured text rather than summed.
    list_.SetListDuration(QString::fromLatin1(timetext::kUnmeasured));
    return;
  }
  // The same index stays selected when a row follows; otherwise the new last row is. Deleting row
  // 4 of rows 0 to 4 selects row 3.
  const int next = row < Count() ? row : Count() - 1;
  list_.SelectItem(next);
  list_.ShowRow(next);
  RecomputeTotal();
}

void CreatorList::MoveCurrent(int step) {
  const int row = list_.CurrentItem();
  if (row < 0) return;
  const int to = row + step;
  if (to < 0 || to >= Count()) return;  // first up or last down: nothing changes
  // The entry is copied before removal, which drops the row. The remove and insert each mark the
  // list modified, and the total needs no recount.
  ClipEntry entry = Model().At(row);
  Model().Remove(row);
  Model().Insert(to, {entry});
  list_.SelectItem(to);
  list_.ShowRow(to);
}

}  // namespace creator
