/*
 * Reads, parses and writes the style table of a folder. A read takes the whole file through
 * stationfile::ReadWhole, capped at kMaxFileBytes. ParseStyles then splits it into lines and
 * quoted values and decodes every text with one encoding chosen for the whole file. A write builds
 * all the canonical bytes first and hands them to stationfile::WriteWhole.
 */
#include "formats/StyleTableFile.h"

#include "formats/QuotedValues.h"
#include "formats/StationFile.h"
#include "formats/StationText.h"

namespace stylefile {

namespace {

// A style table is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxFileBytes = 16LL * 1024 * 1024;

}  // namespace

QString StyleFilePath(const QString& folder) {
  if (folder.isEmpty() || folder.endsWith(u'/')) return folder + QString::fromLatin1(kFileName);
  return folder + u'/' + QString::fromLatin1(kFileName);
}

StyleTable ParseStyles(QByteArrayView data) {
  QList<MixStyle> rows;
  const stationtext::Encoding encoding = stationtext::EncodingOf(data);
  quoted::ForEachLine(data, [&](QByteArrayView line) {
    // A line starts a style; a line of more than fifteen texts holds more styles.
    int field = 0;
    for (const quoted::Value& v : quoted::ValuesOfLine(line, MixStyle::kFieldCount)) {
      // A value at field 0 opens a new style and the counter wraps at kFieldCount, so 32 values on
      // one line give three styles, the last holding two texts.
      if (field == 0) rows.append(MixStyle{});
      // The cut counts decoded characters, not bytes.
      rows.last().fields[field] = stationtext::Decode(v.bytes, encoding).left(MixStyle::kMaxFieldChars);
      field = (field + 1) % MixStyle::kFieldCount;
    }
    return true;
  });
  return StyleTable(std::move(rows));
}

int ReadStyleFile(const QString& folder, StyleTable& table) {
  QByteArray data;
  // ReadWhole's default refuses an empty file, and table is assigned only after a whole read
  // succeeds.
  if (!stationfile::ReadWhole(StyleFilePath(folder), kMaxFileBytes, data)) return kReadFailed;
  table = ParseStyles(data);
  return int(table.Size());
}

QByteArray DefaultStylesBytes() {
  return QByteArrayLiteral(
      "\"ADVS\",\"1\",\"0\",\"1\",\"2\",\"0\",\"10\",\"1\",\"1\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\"\r\n"
      "\"DEF1\",\"6\",\"0\",\"1\",\"2\",\"0\",\"10\",\"46\",\"1\",\"95\",\"0\",\"0\",\"0\",\"0\",\"0\"\r\n");
}

bool WriteDefaultStyles(const QString& folder) { return stationfile::WriteWhole(StyleFilePath(folder), DefaultStylesBytes()); }

QByteArray StyleTableBytes(const StyleTable& table) {
  QByteArray out;
  for (qsizetype r = 0; r < table.Size(); ++r) {
    const MixStyle& style = table.Row(r);
    out += quoted::Line(QList<QString>(style.fields.begin(), style.fields.end()), ",", "\r\n");
  }
  return out;
}

bool WriteStyleFile(const QString& folder, const StyleTable& table) {
  return stationfile::WriteWhole(StyleFilePath(folder), StyleTableBytes(table));
}

}  // namespace stylefile
