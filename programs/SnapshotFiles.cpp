/*
 * Builds and reads back the three snapshot files in the drive C folder: the songs play list, the
 * advert copy and the programs marker. The songs snapshot is a play list written from a chosen
 * row, with each advert clip's title on an escaped line of its own before the clip. ClipTitles and
 * RestoreTitles later put those titles back on a list loaded from that file.
 */
#include "programs/SnapshotFiles.h"

#include <QFile>
#include <QFileInfo>

#include "formats/PrlWriter.h"
#include "formats/ProgramsTable.h"
#include "formats/QuotedValues.h"
#include "formats/StationFile.h"
#include "formats/StationText.h"
#include "formats/TimeText.h"
#include "programs/ProgramsListModel.h"
#include "songs/ClipEntry.h"
#include "songs/SongsList.h"

namespace snapshot {

namespace {

constexpr int kPrlHeaderValues = 9;

// A title line must never hold a quote (a reader would take it for a value) nor a line
// break; '%' is escaped too so that decoding is exact.
QByteArray TitleLine(const QString& title) {
  QByteArray out;
  // The four escapes below are exactly the ones UnescapeTitle reverses.
  for (const char c : quoted::EncodeValue(title)) {
    switch (c) {
      case '%': out += "%25"; break;
      case '"': out += "%22"; break;
      case '\r': out += "%0D"; break;
      case '\n': out += "%0A"; break;
      default: out += c;
    }
  }
  return out + "\r\n";
}

QByteArray UnescapeTitle(QByteArrayView line) {
  QByteArray out;
  for (qsizetype i = 0; i < line.size(); ++i) {
    // Both code characters must follow the '%'. A '%' before any other pair, or too near the end,
    // is kept as it stands.
    if (line[i] == '%' && i + 2 < line.size()) {
      const QByteArrayView code = line.sliced(i + 1, 2);
      const char c = code == "25" ? '%' : code == "22" ? '"' : code == "0D" ? '\r' : code == "0A" ? '\n' : 0;
      if (c != 0) {
        out += c;
        i += 2;
        continue;
      }
    }
    out += line[i];
  }
  return out;
}

bool IsTitleLine(QByteArrayView line) { return line.startsWith("* ") && !line.contains('"'); }

}  // namespace

QString PathIn(const QString& driveC, const char* name) { return driveC + u'/' + QLatin1String(name); }

bool CopyWhole(const QString& source, const QString& target) {
  if (source.isEmpty()) return false;
  const QFileInfo from(source), to(target);
  if (!from.isFile()) return false;
  // Copying a file onto itself is refused: false, and nothing is written.
  if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath()) return false;
  QByteArray bytes;
  if (!stationfile::ReadWhole(source, kMaxCopyBytes, bytes, stationfile::Empty::Allowed)) return false;
  return stationfile::WriteWhole(target, bytes);
}

void RemoveAll(const QString& driveC) {
  for (const char* name : {kSongsFile, kAdvertsFile, kProgramsFile}) QFile::remove(PathIn(driveC, name));
}

QByteArray SongsBytes(const SongsList& songs, int startRow, int* leftOut) {
  const int n = songs.Count();
  // A start outside the list writes from row 0. The rows wrap round: with 5 rows and startRow 3,
  // the order is 3, 4, 0, 1, 2.
  if (startRow < 0 || startRow >= n) startRow = 0;
  QByteArray lines;
  int written = 0, left = 0;
  for (int k = 0; k < n; ++k) {
    const ClipEntry& e = songs.At((startRow + k) % n);
    const QByteArray line = prl::ClipLineBytes(PrlWriterKind::MainSave, PrlClip{e.duration, e.path});
    // A clip the writer gives no line for is left out and counted in leftOut. The header counts
    // only the lines written.
    if (line.isEmpty()) {
      ++left;
      continue;
    }
    if (IsAdvertTitle(e.title)) lines += TitleLine(e.title);
    lines += line;
    ++written;
  }
  if (leftOut) *leftOut = left;
  PrlSaveValues values;
  values.listDuration = songs.ListDuration();
  return prl::HeaderBytes(PrlWriterKind::MainSave, written, values) + lines;
}

QList<ClipTitle> ClipTitles(QByteArrayView data) {
  QList<ClipTitle> clips;
  const stationtext::Encoding encoding = stationtext::EncodingOf(data);
  int values = 0;
  QString pending;
  quoted::ForEachLine(data, [&](QByteArrayView line) {
    const quoted::LineValues v = quoted::ValuesOfLine(line, 1);
    if (v.isEmpty()) {
      // In a line with no value, a title line is kept for the next clip line and any other line
      // clears it. So a title only reaches a clip line that comes directly after it.
      pending = IsTitleLine(line) ? stationtext::Decode(UnescapeTitle(line), encoding) : QString();
      return true;
    }
    // The first nine values are the header's. Each later value is a clip whose path follows its
    // leading duration text.
    if (++values > kPrlHeaderValues) {
      const QString value = stationtext::Decode(v.front().bytes, encoding);
      clips.append({value.mid(timetext::kDurationLength), pending});
    }
    pending.clear();
    return true;
  });
  return clips;
}

int RestoreTitles(QByteArrayView data, SongsList& songs) {
  const QList<ClipTitle> clips = ClipTitles(data);
  // Titles are matched by position, so a list whose row count differs from the file's clip count
  // gets none. A row also needs the same path.
  if (clips.size() != songs.Count()) return 0;
  int given = 0;
  for (int row = 0; row < songs.Count(); ++row) {
    const ClipTitle& c = clips[row];
    if (c.title.isEmpty() || songs.At(row).path != c.path) continue;
    songs.Model().SetTitleAndPath(row, c.title, c.path);
    ++given;
  }
  return given;
}

QByteArray ProgramsMarkerBytes(const QList<ProgramRow>& rows) {
  QList<ProgramEntry> entries;
  entries.reserve(rows.size());
  for (const ProgramRow& r : rows) entries.append(EntryOfRow(r));
  // An empty list still gives a non-empty file, since ProgramsFromMarker takes empty data as a
  // failure.
  return rows.isEmpty() ? QByteArray("\r\n") : programs::ProgramsBytes(entries);
}

bool ProgramsFromMarker(QByteArrayView data, QList<ProgramRow>& rows) {
  if (data.isEmpty()) return false;
  rows.clear();
  for (const ProgramEntry& e : programs::ParsePrograms(data)) {
    ProgramRow row;
    // Rows keep the file's order, unlike LoadProgramsTable, which puts each record at the top.
    if (RowOfEntry(e, row)) rows.append(std::move(row));
  }
  return true;
}

}  // namespace snapshot
