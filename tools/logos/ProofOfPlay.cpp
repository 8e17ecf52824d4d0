/*
 * Builds the proof-of-play table from a station's as-run files. Read loads every line dated within
 * the range into lines_ and notes which days had a file; Rebuild turns those lines into rows,
 * sorts them, matches them against the loaded EPL's spots for one day when it can, applies the
 * adverts-only and text filters, and recomputes the per-day counts and the status text. Setters
 * that change what is on disk to read (folder, dates) call Read, and those that only change how
 * lines are judged or shown (filter, adverts-only, EPL) call Rebuild. Both paths end in a model
 * reset and a changed signal.
 */
#include "tools/logos/ProofOfPlay.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

#include "formats/Csv.h"
#include "formats/EplReader.h"
#include "formats/StationFile.h"
#include "platform/Dialogs.h"
#include "tools/logos/FileChoice.h"
#include "tools/logos/LogosEnv.h"

namespace {

const QString kEplFilter = QStringLiteral("Spotwright play list Files (*.epl)");
const QString kCsvFilter = QStringLiteral("CSV Files (*.csv)");

// Lets file names be joined by plain concatenation, as Read does with folder_ + FileName:
// "C:/Station" becomes "C:/Station/", and a folder already ending in '/' is unchanged. An empty
// folder stays empty, which Read takes as no folder.
QString WithSlash(QString folder) {
  if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
  return folder;
}

// Matched exactly, so any other spelling or case of the ended text counts as a full play.
bool EndedEarly(const QString& ended) {
  return ended == QLatin1String("cut") || ended == QLatin1String("skipped") || ended == QLatin1String("removed");
}

// Only the exact category "ADV" counts as an advert, for the adverts-only filter, the cut-short
// mark and the EPL matching alike.
bool IsAdvert(const QString& category) { return category == QLatin1String("ADV"); }

// The one judgement made here is CutShort, and only for an advert that ended early; a cut
// non-advert stays unmarked. Rebuild may later overwrite the mark with NotInPlayList.
ProofOfPlay::Row RowOf(const AsRunLine& line) {
  ProofOfPlay::Row row;
  row.date = line.date;
  row.scheduled = line.scheduled;
  row.aired = line.onAirAt;
  row.played = line.played;
  row.category = line.category;
  row.block = line.block;
  row.ended = line.ended;
  row.spotCode = line.spotCode;
  row.title = line.title;
  row.path = line.path;
  if (IsAdvert(line.category) && EndedEarly(line.ended)) row.check = ProofOfPlay::Check::CutShort;
  return row;
}

// Rows of a day in the order they happened: an airing by its time on air, a spot that
// never aired at its block's time.
QTime SortTime(const ProofOfPlay::Row& row) {
  if (row.aired.isValid()) return row.aired;
  // A not-aired row's scheduled text is its EPL block time, so this places it among that hour's
  // airings; text not in "HH:mm" form gives an invalid time.
  return QTime::fromString(row.scheduled, QStringLiteral("HH:mm"));
}

}  // namespace

ProofOfPlay::ProofOfPlay(const LogosEnv& env, QObject* parent)
    : QAbstractTableModel(parent), env_(env), folder_(WithSlash(env.startFolder)) {
  // env_.today is used when set, else the system date. From, to and the EPL day all start on that
  // one day, so the EPL day lies inside the range and a list loaded at once is checked.
  const QDate today = env_.today ? env_.today() : QDate::currentDate();
  from_ = today;
  to_ = today;
  eplDay_ = today;
  // Reads at once, so rows, day counts and status are ready before any view attaches.
  Read();
}

int ProofOfPlay::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int ProofOfPlay::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QString ProofOfPlay::CheckText(Check check) {
  switch (check) {
    case Check::None: return {};
    case Check::CutShort: return QStringLiteral("cut short");
    case Check::NotAired: return QStringLiteral("not aired");
    case Check::NotInPlayList: return QStringLiteral("not in play list");
  }
  return {};
}

QVariant ProofOfPlay::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const Row& r = rows_[index.row()];
  // kCheckRole answers for every column, so a proxy can colour the whole row from any cell.
  if (role == kCheckRole) return int(r.check);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case kDate: return r.date.toString(QStringLiteral("yyyy-MM-dd"));
    case kScheduled: return r.scheduled;
    // A row made for a spot that never aired has an invalid time and shows an empty cell.
    case kAired: return r.aired.isValid() ? asrun::OnAirText(r.aired) : QString();
    case kPlayed: return asrun::PlayedText(r.played);
    case kEnded: return r.ended;
    case kSpotCode: return r.spotCode;
    case kTitle: return r.title;
    case kPath: return r.path;
    case kCheck: return CheckText(r.check);
    default: return {};
  }
}

QVariant ProofOfPlay::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // One header per Column value, in the enum's order; ExportBytes reuses these as the CSV header
  // line.
  static const char* const kHeaders[kColumnCount] = {"Date",      "Scheduled", "Aired", "Played", "Ended",
                                                     "Spot Code", "Title",     "Path",  "Check"};
  return section >= 0 && section < kColumnCount ? QString::fromLatin1(kHeaders[section]) : QVariant();
}

void ProofOfPlay::SetFolder(const QString& folder) {
  // A new folder holds other files, so everything is read again, not just rebuilt.
  folder_ = WithSlash(folder);
  Read();
}

void ProofOfPlay::ChooseFolder() {
  // An empty answer is taken as a cancel and leaves the folder and table as they were.
  const QString folder = env_.dialogs.Folder(QStringLiteral("Station Folder"), folder_);
  if (!folder.isEmpty()) SetFolder(folder);
}

void ProofOfPlay::SetDates(const QDate& from, const QDate& to) {
  // An invalid date from either box leaves the range unchanged.
  if (!from.isValid() || !to.isValid()) return;
  from_ = std::min(from, to);
  to_ = std::max(from, to);
  // Caps the range at kMaxDays days counted inclusively, which also bounds how many files Read
  // opens: a range of 400 days from day D becomes D to D plus 365, that is 366 days.
  if (from_.daysTo(to_) >= kMaxDays) to_ = from_.addDays(kMaxDays - 1);
  Read();
}

void ProofOfPlay::SetFilter(const QString& text) {
  // Trimmed, so a filter of only spaces counts as empty and shows every row; filtering needs no
  // file read, only Rebuild.
  filter_ = text.trimmed();
  Rebuild();
}

void ProofOfPlay::SetAdvertsOnly(bool on) {
  advertsOnly_ = on;
  Rebuild();
}

void ProofOfPlay::Reload() { Read(); }

void ProofOfPlay::ChooseEpl() {
  // An empty path from the dialog means it was cancelled.
  const QString path = ChooseOpenFile(env_.dialogs, env_.eplFolder, kEplFilter);
  if (!path.isEmpty()) SetEpl(path);
}

bool ProofOfPlay::SetEpl(const QString& path) {
  epl::EplContents contents;
  // A non-zero result from LoadEpl is a failure: the old path and spots are kept and only the
  // status changes, so the table stays as it was.
  if (epl::LoadEpl(path, contents) != 0) {
    status_ = QStringLiteral("Couldn't read the play list %1").arg(path);
    emit changed();
    return false;
  }
  eplPath_ = path;
  // Rebuild matches these spots only when the EPL day falls within the range read; otherwise the
  // status says the list's day is not among the dates.
  eplSpots_ = contents.spots;
  Rebuild();
  return true;
}

void ProofOfPlay::SetEplDay(const QDate& day) {
  // A valid day only rebuilds, since the airings of the whole range are already in memory.
  if (!day.isValid()) return;
  eplDay_ = day;
  Rebuild();
}

void ProofOfPlay::ClearEpl() {
  eplPath_.clear();
  eplSpots_.clear();
  Rebuild();
}

void ProofOfPlay::Read() {
  // Starts from empty each time, so a day whose file has gone since the last read drops out.
  lines_.clear();
  read_.clear();
  unreadable_ = 0;
  for (QDate d = from_; !folder_.isEmpty() && d <= to_; d = d.addDays(1)) {
    asrun::AsRunFileContents contents;
    // A file that cannot be read is skipped and its day is not marked read; the window then shows
    // "no log" for that day.
    if (!asrun::ReadAsRunFile(folder_ + asrun::FileName(d), contents)) continue;
    read_ << d;
    // Lines that could not be parsed are summed over all files for the status line.
    unreadable_ += contents.unreadable;
    // A line belongs to the day it says, whichever file holds it.
    for (const AsRunLine& line : contents.lines) {
      if (line.date >= from_ && line.date <= to_) lines_ << line;
    }
  }
  Rebuild();
}

bool ProofOfPlay::Shown(const Row& row) const {
  // The adverts-only test comes first; the text then matches anywhere in the code or title,
  // ignoring case, so "abc" shows code "XABC1".
  if (advertsOnly_ && !IsAdvert(row.category)) return false;
  if (filter_.isEmpty()) return true;
  return row.spotCode.contains(filter_, Qt::CaseInsensitive) || row.title.contains(filter_, Qt::CaseInsensitive);
}

void ProofOfPlay::Rebuild() {
  QList<Row> all;
  all.reserve(lines_.size());
  for (const AsRunLine& line : lines_) all << RowOf(line);
  // Stable, so airings of one day with equal times keep their file order.
  std::stable_sort(all.begin(), all.end(), [](const Row& a, const Row& b) {
    return a.date != b.date ? a.date < b.date : a.aired < b.aired;
  });

  // The check runs only with a list loaded and its day inside the range read; otherwise rows keep
  // only their CutShort marks.
  const bool checking = !eplPath_.isEmpty() && eplDay_ >= from_ && eplDay_ <= to_;
  if (checking) {
    // Each spot of the list takes the first airing of its block and code that day not
    // taken yet; a spot scheduled twice needs two airings.
    QList<bool> taken(all.size(), false);
    QList<Row> missing;
    for (const AdvertSpot& spot : eplSpots_) {
      qsizetype found = -1;
      for (qsizetype i = 0; i < all.size() && found < 0; ++i) {
        const Row& r = all[i];
        // Block times are compared as text, so "9:00" and "09:00" do not match; codes ignore case.
        if (!taken[i] && r.date == eplDay_ && IsAdvert(r.category) && r.block == spot.blockTime &&
            r.spotCode.compare(spot.clipCode, Qt::CaseInsensitive) == 0)
          found = i;
      }
      // A matched airing keeps any CutShort mark it already had.
      if (found >= 0) {
        taken[found] = true;
        continue;
      }
      // A spot with no airing becomes a row with no air time and played left at -1; scheduled and
      // block are both the EPL block time, so SortTime can place it.
      Row row;
      row.date = eplDay_;
      row.scheduled = spot.blockTime;
      row.category = QStringLiteral("ADV");
      row.block = spot.blockTime;
      row.spotCode = spot.clipCode;
      row.title = spot.name;
      row.check = Check::NotAired;
      missing << row;
    }
    for (qsizetype i = 0; i < all.size(); ++i) {
      Row& r = all[i];
      // Every advert of that day left untaken aired without a spot in the list; this overwrites a
      // CutShort mark on such a row.
      if (!taken[i] && r.date == eplDay_ && IsAdvert(r.category)) r.check = Check::NotInPlayList;
    }
    all += missing;
    // Sorted again with SortTime so the added not-aired rows fall among the airings by block time
    // instead of sitting at the end.
    std::stable_sort(all.begin(), all.end(), [](const Row& a, const Row& b) {
      return a.date != b.date ? a.date < b.date : SortTime(a) < SortTime(b);
    });
  }

  // Filtering comes after matching, so each spot is judged against all airings of the day even
  // when the filter hides them.
  beginResetModel();
  rows_.clear();
  for (const Row& r : all) {
    if (Shown(r)) rows_ << r;
  }
  endResetModel();

  // One DayCount per date of the range, counting only shown rows, so the filter and adverts-only
  // change these numbers too.
  days_.clear();
  int aired = 0, shortCount = 0, notAired = 0;
  for (QDate d = from_; d <= to_; d = d.addDays(1)) {
    DayCount day;
    day.date = d;
    day.read = read_.contains(d);
    for (const Row& r : rows_) {
      if (r.date != d) continue;
      if (r.aired.isValid()) ++day.aired;
      if (r.check == Check::CutShort) ++day.cutShort;
      if (r.check == Check::NotAired) ++day.notAired;
    }
    aired += day.aired;
    shortCount += day.cutShort;
    notAired += day.notAired;
    days_ << day;
  }

  // With no file read, the status names the folder instead of giving counts.
  if (read_.isEmpty()) {
    status_ = QStringLiteral("No as-run files in %1 for these dates").arg(QDir::toNativeSeparators(folder_));
  } else {
    status_ = QStringLiteral("%1 aired, %2 cut short").arg(aired).arg(shortCount);
    // The not-aired total appears only while the check runs.
    if (checking) status_ += QStringLiteral(", %1 not aired").arg(notAired);
    if (unreadable_ > 0)
      status_ += unreadable_ == 1 ? QStringLiteral("; 1 line could not be read")
                                  : QStringLiteral("; %1 lines could not be read").arg(unreadable_);
  }
  // Appended after either branch, so a loaded list that is not being checked is reported.
  if (!eplPath_.isEmpty() && !checking) status_ += QStringLiteral("; the play list's day is not among these dates");
  emit changed();
}

namespace {

// A spreadsheet takes a cell that begins with one of these for a formula, which a title or
// a file name from outside could carry; the export is opened in one, so such a cell gets a
// leading apostrophe, which the spreadsheet shows as text and hides. The as-run files stay
// as they are: they are the record.
QString SpreadsheetSafe(const QString& cell) {
  // A cell such as "-5" is written as "'-5"; empty cells pass unchanged.
  static const QString kFormulaStarts = QStringLiteral("=+-@\t");
  return !cell.isEmpty() && kFormulaStarts.contains(cell.front()) ? u'\'' + cell : cell;
}

}  // namespace

QByteArray ProofOfPlay::ExportBytes() const {
  QStringList cells;
  for (int c = 0; c < kColumnCount; ++c) cells << headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  QByteArray bytes = csv::Line(cells);
  for (int r = 0; r < rowCount(); ++r) {
    cells.clear();
    // Cells come through data() with DisplayRole, so the CSV holds exactly the shown text of only
    // the shown, filtered rows.
    for (int c = 0; c < kColumnCount; ++c) cells << SpreadsheetSafe(data(index(r, c), Qt::DisplayRole).toString());
    bytes += csv::Line(cells);
  }
  return bytes;
}

bool ProofOfPlay::ExportTo(const QString& path) {
  // On failure a warning box is shown and the status is left as it was.
  if (!stationfile::WriteWhole(path, ExportBytes())) {
    env_.dialogs.Message(QStringLiteral("Couldn't write %1").arg(path), kLogosTitle, Dialogs::Icon::Warning);
    return false;
  }
  // Counts the shown rows, the same ones written.
  status_ = QStringLiteral("%1 rows exported to %2").arg(rows_.size()).arg(path);
  emit changed();
  return true;
}

void ProofOfPlay::Export() {
  // The dialog starts from the station folder; an empty answer changes nothing.
  const QString path = ChooseSaveFile(env_.dialogs, folder_, kCsvFilter, QStringLiteral("csv"));
  if (!path.isEmpty()) ExportTo(path);
}
