/*
 * Holds the day programs as a flat table model and converts program table records to rows and
 * back. Every change goes through Replace, Remove or Clear, which announce it as a model reset or
 * a row removal, so views and the scheduler's selection tracking follow it.
 */
#include "programs/ProgramsListModel.h"

// On false the row is left untouched. Both reading the table and reading the marker filter records
// through here.
bool RowOfEntry(const ProgramEntry& e, ProgramRow& row) {
  if (e[ProgramEntry::kPlayList].isEmpty() || e[ProgramEntry::kTimeToPlay].isEmpty()) return false;
  row = {e[ProgramEntry::kPlayList], e[ProgramEntry::kDateToPlay], e[ProgramEntry::kTimeToPlay],
         e[ProgramEntry::kShuffleOnLoad], e[ProgramEntry::kStyle]};
  return true;
}

ProgramEntry EntryOfRow(const ProgramRow& row) {
  ProgramEntry e;
  e[ProgramEntry::kPlayList] = row.playList;
  e[ProgramEntry::kDateToPlay] = row.dateToPlay;
  e[ProgramEntry::kTimeToPlay] = row.time;
  e[ProgramEntry::kShuffleOnLoad] = row.shuffle;
  e[ProgramEntry::kStyle] = row.name;
  return e;
}

ProgramsListModel::ProgramsListModel(QObject* parent) : QAbstractTableModel(parent) {}

// A flat table: no index has children, so any valid parent gets zero rows.
int ProgramsListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int ProgramsListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant ProgramsListModel::data(const QModelIndex& index, int role) const {
  // Only display text is given; other roles and rows past the end get an empty variant.
  if (!index.isValid() || index.row() >= Count() || role != Qt::DisplayRole) return {};
  const ProgramRow& r = rows_[index.row()];
  switch (index.column()) {
    case kPlayListColumn:
      return r.playList;
    case kDateColumn:
      return r.dateToPlay;
    case kTimeColumn:
      return r.time;
    case kShuffleColumn:
      return r.shuffle;
    case kNameColumn:
      return r.name;
    default:
      return {};
  }
}

QVariant ProgramsListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kHeaders[kColumnCount] = {"Play List", "---", "Time", "Suffle", "Program Name"};
  return section >= 0 && section < kColumnCount ? QString::fromLatin1(kHeaders[section]) : QVariant();
}

void ProgramsListModel::Replace(QList<ProgramRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

bool ProgramsListModel::Remove(int row) {
  if (row < 0 || row >= Count()) return false;
  // This is announced as a row removal, not a reset, so a listener can move a selection below the
  // row up by one instead of losing it.
  beginRemoveRows({}, row, row);
  rows_.removeAt(row);
  endRemoveRows();
  return true;
}

void ProgramsListModel::Clear() {
  // An empty list gets no reset, so no reset signal goes out.
  if (rows_.isEmpty()) return;
  Replace({});
}
