/*
 * Keeps the play list's rows in one list and tells attached views of each change through the
 * model's begin and end calls, updating the selection helper after each. Blocks are not stored
 * apart: a block is every row with the same time text, found by scanning. So BlockSize,
 * BlockPosition, Move and References all walk the whole list. Each edit sets the changed flag that
 * Unsaved reads; Clear and MarkSaved reset it.
 */
#include "tools/logos/LogosPlayList.h"

#include <QFile>
#include <algorithm>

#include "platform/Paths.h"

namespace {

// Hours * 60 + minutes of "HH:MM"; fields that are not numbers count 0.
int BlockMinutes(const QString& time) { return time.left(2).toInt() * 60 + time.mid(3, 2).toInt(); }

}  // namespace

int LogosPlayList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int LogosPlayList::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant LogosPlayList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  // Tooltips return the same text as the cell, so hovering shows its whole value.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  const PlayListRow& r = At(index.row());
  switch (index.column()) {
    case kTimeColumn:
      return r.spot.blockTime;
    case kCodeColumn:
      return r.spot.clipCode;
    case kDescriptionColumn:
      return r.spot.name;
    case kPathColumn:
      return r.spot.clipPath;
    case kClipTimeColumn:
      return r.clipTime;
    default:
      return {};
  }
}

QVariant LogosPlayList::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kHeaders[kColumnCount] = {"Time", "Tape ID", "Description", "Clip File Name", "Clip time"};
  return section >= 0 && section < kColumnCount ? QString::fromLatin1(kHeaders[section]) : QVariant();
}

QList<AdvertSpot> LogosPlayList::Spots() const {
  QList<AdvertSpot> spots;
  spots.reserve(Count());
  for (const PlayListRow& r : rows_) spots.append(r.spot);
  return spots;
}

int LogosPlayList::BlockSize(const QString& time) const {
  return int(std::count_if(rows_.begin(), rows_.end(), [&](const PlayListRow& r) { return r.spot.blockTime == time; }));
}

// Worked example with rows timed 08:00, 08:00, 09:00, 08:00: the 08:00 block is rows 0, 1 and 3.
// FirstInBlock gives 0, LastInBlock gives 4, and Selected with position 3 gives row 3.
std::optional<int> LogosPlayList::BlockPosition(const QString& time, const InsertionRules& rules) const {
  QList<int> block;
  for (int i = 0; i < Count(); ++i)
    if (rows_[i].spot.blockTime == time) block.append(i);
  // A missing block with create off gives nothing. With create on, the search falls through to the
  // time-order search below.
  if (block.isEmpty() && !rules.create) return std::nullopt;
  // An empty list has only row 0, whatever the rule, once the create check above has passed.
  if (rows_.isEmpty()) return 0;
  if (!block.isEmpty()) {
    const int after = block.last() + 1;
    switch (rules.rule) {
      case InsertRule::FirstInBlock:
        return block.first();
      case InsertRule::LastInBlock:
        return after;
      case InsertRule::Selected: {
        // Before the block's first spot is as far up as a spot of the block can go.
        const int v = std::max(rules.position, 1);
        // Positions past the block's size land after its last row: position 9 in a three-spot
        // block gives block.last() + 1. Position 0 or less counts as 1.
        return v > block.size() ? after : block[v - 1];
      }
    }
  }
  // A new block goes before the first row of a later time: with rows at 08:00 and 10:00, a 09:00
  // block lands at row 1. With no later row, it goes at the end.
  const int minutes = BlockMinutes(time);
  for (int i = 0; i < Count(); ++i)
    if (BlockMinutes(rows_[i].spot.blockTime) > minutes) return i;
  return Count();
}

void LogosPlayList::Insert(int row, PlayListRow r) {
  // Out-of-range rows are clamped, so -1 inserts at the top and a too-large row appends.
  row = std::clamp(row, 0, Count());
  beginInsertRows({}, row, row);
  rows_.insert(row, std::move(r));
  changed_ = true;
  endInsertRows();
  selection_.RowsInserted(row, row);
}

bool LogosPlayList::Remove(int row) {
  if (row < 0 || row >= Count()) return false;
  beginRemoveRows({}, row, row);
  rows_.removeAt(row);
  changed_ = true;
  endRemoveRows();
  if (selection_.RowsRemoved(row, row)) emit selectionChanged(-1);
  return true;
}

int LogosPlayList::RemoveWithPath(const QString& path) {
  // A copy: the path may be that of a row about to go.
  const QString target = path;
  int removed = 0;
  // Walking from the end keeps the indices of rows not yet visited valid while rows go.
  for (int i = Count() - 1; i >= 0; --i)
    if (rows_[i].spot.clipPath == target) removed += Remove(i) ? 1 : 0;
  return removed;
}

void LogosPlayList::Clear() {
  beginResetModel();
  rows_.clear();
  // An emptied list counts as saved.
  changed_ = false;
  endResetModel();
  selection_.Clear();
  // The -1 signal goes out on every Clear, even of an already empty list.
  emit selectionChanged(-1);
}

int LogosPlayList::MoveUp(int row) { return Move(row, -1); }

int LogosPlayList::MoveDown(int row) { return Move(row, +1); }

int LogosPlayList::Move(int row, int step) {
  if (row < 0 || row >= Count()) return 0;
  const QString& time = rows_[row].spot.blockTime;
  // BlockSize counts the whole list, so a block left in pieces still counts all its rows here. The
  // neighbour test below still stops at the first row of another time.
  if (BlockSize(time) == 1) return kOnlyOneSpot;
  // The neighbour must be of the same block: a spot never crosses into another one.
  const int to = row + step;
  if (to < 0 || to >= Count() || rows_[to].spot.blockTime != time) return 0;
  // Qt counts a move down as "before the row after the neighbour".
  beginMoveRows({}, row, row, {}, step > 0 ? to + 1 : to);
  // QList::move takes the final index, unlike beginMoveRows: moving row 2 down gives to 3 here but
  // destination 4 above.
  rows_.move(row, to);
  changed_ = true;
  endMoveRows();
  SelectRow(to);
  return 1;
}

int LogosPlayList::MissingClips() const {
  return int(std::count_if(rows_.begin(), rows_.end(), [](const PlayListRow& r) {
    if (r.spot.clipPath.isEmpty()) return true;
    // Each path goes through paths::FindCaseInsensitive and counts as missing when the result
    // cannot be opened for reading.
    QFile clip(paths::FindCaseInsensitive(r.spot.clipPath));
    return !clip.open(QIODevice::ReadOnly);
  }));
}

int LogosPlayList::References(int row) const {
  if (row < 0 || row >= Count()) return 0;
  const QString& code = rows_[row].spot.clipCode;
  // The row's own code is counted, so a code used once gives 1.
  return int(std::count_if(rows_.begin(), rows_.end(), [&](const PlayListRow& r) { return r.spot.clipCode == code; }));
}

int LogosPlayList::TargetRow() {
  // Whether a row was selected is read before RowToActOn, which may pick one; the signal goes out
  // only for a row picked here.
  const bool chosen = SelectedRow() >= 0;
  const int row = selection_.RowToActOn(Count());
  if (!chosen && row >= 0) emit selectionChanged(row);
  return row;
}

void LogosPlayList::SelectRow(int row) {
  if (selection_.Choose(row, Count())) emit selectionChanged(row);
}

void LogosPlayList::AddBlockTime(const QString& time) {
  // Repeated times are dropped, so each time is kept once, in the order first met.
  if (!blockTimes_.contains(time)) blockTimes_.append(time);
}
