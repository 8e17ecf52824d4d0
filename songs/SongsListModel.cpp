/*
 * Holds the songs list as a vector of ClipEntry behind a Qt table model and gives each row an id
 * from nextId_, so its row can be found again after inserts, removals, moves and shuffles. Every
 * change is wrapped in its begin/end notification and keeps marked_ on the same clip. Two deck
 * slots remember the id and path each deck was loaded with. A row counts as on air only through
 * SetDeckOnAir, and its repaint uses a hint refreshed by RowOfId.
 */
#include "songs/SongsListModel.h"

#include "platform/ListSelection.h"

#include <algorithm>

SongsListModel::SongsListModel(QObject* parent) : QAbstractTableModel(parent) {}

int SongsListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int SongsListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant SongsListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  const ClipEntry& e = At(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      if (index.column() == kTitleColumn) return e.title;
      if (index.column() == kPathColumn) return e.path;
      if (index.column() == kDurationColumn) return e.duration;
      return {};
    case kPictureRole:
      // The picture number comes from the title: 1 where IsAdvertTitle holds, else 0.
      return IsAdvertTitle(e.title) ? 1 : 0;
    case kMarkedRole:
      return index.row() == marked_;
    case kOnAirRole:
      return OnAir(e.id);
    default:
      return {};
  }
}

QVariant SongsListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kTitleColumn: return QStringLiteral("Audio Clip Title");
    case kPathColumn: return QStringLiteral("Audio Clip URL & Title");
    case kDurationColumn: return QStringLiteral("Duration");
    default: return {};
  }
}

void SongsListModel::Insert(int row, std::vector<ClipEntry> entries) {
  if (entries.empty()) return;
  row = std::clamp(row, 0, Count());
  const int n = static_cast<int>(entries.size());
  // nextId_ only grows, so the ids given here are not reused by later inserts.
  for (ClipEntry& e : entries) e.id = nextId_++;
  beginInsertRows({}, row, row + n - 1);
  rows_.insert(rows_.begin() + row, std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
  // The marked row moves with its clip. For example, with marked row 3, inserting 2 rows at row 3
  // makes it 5. A marked_ of -1 stays -1, because row is at least 0.
  if (marked_ >= row) marked_ += n;
  endInsertRows();
}

bool SongsListModel::Remove(int row) {
  if (row < 0 || row >= Count()) return false;
  beginRemoveRows({}, row, row);
  rows_.erase(rows_.begin() + row);
  // Removing the marked row leaves no row marked.
  if (marked_ == row)
    marked_ = -1;
  else if (marked_ > row)
    --marked_;
  endRemoveRows();
  return true;
}

bool SongsListModel::Move(int from, int to) {
  if (from < 0 || from >= Count() || to < 0 || to >= Count()) return false;
  if (from == to) return true;
  // Qt names the destination as the row it goes before, counted before the move.
  if (!beginMoveRows({}, from, from, {}, to > from ? to + 1 : to)) return false;
  // Rotating one place moves the single row and shifts those between by one. From 3 to 1, rows
  // 1,2,3 become 3,1,2.
  if (from > to)
    std::rotate(rows_.begin() + to, rows_.begin() + from, rows_.begin() + from + 1);
  else
    std::rotate(rows_.begin() + from, rows_.begin() + from + 1, rows_.begin() + to + 1);
  marked_ = RowAfterMove(marked_, from, to);
  endMoveRows();
  return true;
}

void SongsListModel::Clear() {
  beginResetModel();
  rows_.clear();
  // Releases the memory a very long list held.
  rows_.shrink_to_fit();
  marked_ = -1;
  endResetModel();
}

void SongsListModel::Replace(std::vector<ClipEntry> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  // Entries that carry an id keep it, so anything holding that id still finds its row after a
  // shuffle; only id 0 gets a new one.
  for (ClipEntry& e : rows_)
    if (e.id == 0) e.id = nextId_++;
  // A reset can reorder everything, so the mark is dropped rather than guessed.
  marked_ = -1;
  endResetModel();
}

void SongsListModel::SetDuration(int row, const QString& duration) {
  if (row < 0 || row >= Count()) return;
  rows_[static_cast<size_t>(row)].duration = duration;
  // Only the duration cell is reported as changed.
  emit dataChanged(index(row, kDurationColumn), index(row, kDurationColumn), {Qt::DisplayRole});
}

void SongsListModel::SetTitleAndPath(int row, const QString& title, const QString& path) {
  if (row < 0 || row >= Count()) return;
  ClipEntry& e = rows_[static_cast<size_t>(row)];
  e.title = title;
  e.path = path;
  emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

int SongsListModel::RowOfId(std::uint64_t id, int hint) const {
  // Rows shift by a few places when others are inserted or removed, so look outward from
  // the hint rather than from the top.
  const int n = Count();
  // The clamp keeps a hint of -1 or one past the end inside the list; an empty list makes the loop
  // run zero times.
  hint = std::clamp(hint, 0, std::max(0, n - 1));
  // The search works outward from the hint. With n=5 and hint 2 it checks 2, then 3 and 1, then 4
  // and 0. It stops once both sides pass the ends, so every row is checked at most once.
  for (int d = 0; d < n; ++d) {
    const int below = hint + d, above = hint - d;
    if (below >= n && above < 0) break;
    if (below < n && At(below).id == id) return below;
    if (above >= 0 && At(above).id == id) return above;
  }
  return -1;
}

void SongsListModel::SetMarkedRow(int row) {
  // An out-of-range row clears the mark.
  if (row < -1 || row >= Count()) row = -1;
  const int old = marked_;
  marked_ = row;
  // Both the old and the new row are repainted; EmitRowChanged ignores -1.
  EmitRowChanged(old);
  EmitRowChanged(marked_);
}

void SongsListModel::EmitRowChanged(int row) {
  if (row >= 0 && row < Count()) emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

bool SongsListModel::OnAir(std::uint64_t id) const {
  for (const DeckClip& d : decks_)
    if (d.onAir && d.id == id) return true;
  return false;
}

void SongsListModel::SetDeckClip(int deck, std::uint64_t id, const QString& path) {
  if (deck != 1 && deck != 2) return;
  DeckClip& d = decks_[static_cast<size_t>(deck - 1)];
  const bool wasOnAir = d.onAir;
  // Loading a new clip takes the old row off air and repaints it first. Resetting the hint makes
  // the next lookup search from the top.
  d.onAir = false;
  if (wasOnAir) EmitDeckRowChanged(d);
  d.id = id;
  d.path = path;
  d.hint = -1;
}

void SongsListModel::SetDeckOnAir(int deck, bool onAir, const QString& deckPath) {
  if (deck != 1 && deck != 2) return;
  DeckClip& d = decks_[static_cast<size_t>(deck - 1)];
  // A deck counts as on air for the list only if it was loaded from the list and still has that
  // same path.
  onAir = onAir && d.id != 0 && deckPath == d.path;
  // Nothing changes, so there is no repaint and rowOnAir is emitted once each time a row goes on
  // air.
  if (onAir == d.onAir) return;
  d.onAir = onAir;
  EmitDeckRowChanged(d);
  if (onAir) emit rowOnAir(d.id);
}

int SongsListModel::OnAirRow(int deck) const {
  if (deck != 1 && deck != 2) return -1;
  const DeckClip& d = decks_[static_cast<size_t>(deck - 1)];
  return d.onAir ? RowOfId(d.id, d.hint) : -1;
}

void SongsListModel::EmitDeckRowChanged(DeckClip& clip) {
  if (clip.id == 0) return;
  // The hint is kept where the row was found; it is -1 if the row is gone, and then nothing is
  // repainted.
  clip.hint = RowOfId(clip.id, clip.hint);
  EmitRowChanged(clip.hint);
}
