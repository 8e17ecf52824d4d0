#include "formats/ProgramsTable.h"

#include <algorithm>

#include "formats/QuotedValues.h"
#include "formats/StationFile.h"
#include "formats/StationText.h"

namespace programs {

namespace {

// A day has 48 half-hours; a table of megabytes is not one.
constexpr qint64 kMaxFileBytes = 16LL * 1024 * 1024;

constexpr std::array<int, ProgramEntry::kFieldCount> kMaxChars = {254, 14, 254, 4, 14, 254, 254, 14, 14, 1};

}  // namespace

QString ProgramsFilePath(const QString& startFolder) {
  return startFolder + QLatin1String(kFolderName) + u'/' + QLatin1String(kFileName);
}

int MaxChars(ProgramEntry::Field field) { return kMaxChars[field]; }

QList<ProgramEntry> ParsePrograms(QByteArrayView data, int* skippedLines, QStringList* unreadLines) {
  QList<ProgramEntry> rows;
  if (unreadLines) unreadLines->clear();
  const stationtext::Encoding encoding = stationtext::EncodingOf(data);
  int skipped = 0;
  quoted::ForEachLine(data, [&](QByteArrayView line) {
    const quoted::LineValues values = quoted::ValuesOfLine(line, ProgramEntry::kFieldCount);
    if (values.isEmpty()) return true;  // no quote: a note or a blank line, no record
    // Ten values, each closed, or the line is no program: counting on into the next line
    // would take a real program's values into a made-up one.
    bool whole = values.size() == ProgramEntry::kFieldCount;
    for (const quoted::Value& v : values) whole = whole && v.closed;
    if (!whole) {
      ++skipped;
      if (unreadLines) unreadLines->append(stationtext::Decode(line, encoding));
      return true;
    }
    ProgramEntry entry;
    for (int f = 0; f < ProgramEntry::kFieldCount; ++f)
      entry.fields[f] = stationtext::Decode(values[f].bytes, encoding);
    rows.append(std::move(entry));
    return true;
  });
  if (skippedLines) *skippedLines = skipped;
  return rows;
}

int ReadProgramsFile(const QString& path, QList<ProgramEntry>& rows, int* skippedLines, QStringList* unreadLines) {
  QByteArray data;
  if (!stationfile::ReadWhole(path, kMaxFileBytes, data)) return kReadFailed;
  rows = ParsePrograms(data, skippedLines, unreadLines);
  return 1;
}

QByteArray ProgramsBytes(const QList<ProgramEntry>& rows) {
  QByteArray out;
  for (const ProgramEntry& row : rows) {
    QList<QString> values;
    values.reserve(ProgramEntry::kFieldCount);
    for (int f = 0; f < ProgramEntry::kFieldCount; ++f) values.append(row.fields[f].left(kMaxChars[f]));
    out += quoted::Line(values, ",", "\r\n");
  }
  return out;
}

int SaveProgramsFile(const QString& path, const QList<ProgramEntry>& rows, const QStringList& unreadLines) {
  QByteArray bytes = ProgramsBytes(rows);
  // In the writers' encoding, as the rows are: a line kept in the old code page would turn
  // the whole file into that code page for its readers.
  for (const QString& line : unreadLines) {
    const auto end = std::find_if(line.begin(), line.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    bytes += quoted::EncodeValue(line.first(end - line.begin())) + "\r\n";
  }
  return stationfile::WriteWhole(path, bytes) ? 0 : kWriteFailed;
}

}  // namespace programs
