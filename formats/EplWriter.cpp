/*
 * Builds the dated header and one quoted line per spot, joins them into a single buffer, and
 * writes that buffer in one call through the station file writer.
 */
#include "formats/EplWriter.h"

#include "formats/EplReader.h"
#include "formats/QuotedValues.h"
#include "formats/StationFile.h"

namespace epl {

namespace {

constexpr qsizetype kBlockTimeChars = 5;
constexpr qsizetype kClipCodeChars = 7;

QByteArray Line(const QString& text) { return quoted::Line({text}, {}, "\r\n"); }

}  // namespace

QByteArray HeaderBytes(const QDate& exportDate) {
  return Line(QString::asprintf("Spotwright0116 Play List of: %02d/%02d/%04d", exportDate.day(), exportDate.month(),
                                exportDate.year()));
}

QByteArray SpotLineBytes(const AdvertSpot& spot) {
  // Five characters of time, three blanks, seven of code and three blanks put the name at column
  // 18, where the reader slices it, and the code at column 8.
  const QString text = spot.blockTime + QStringLiteral("   ") + spot.clipCode + QStringLiteral("   ") + spot.name;
  if (spot.blockTime.size() != kBlockTimeChars || spot.clipCode.size() != kClipCodeChars ||
      text.size() > kMaxValueChars || quoted::HasLineBreak(text))
    return {};
  return Line(text);
}

int SaveEpl(const QString& path, const QDate& exportDate, const QList<AdvertSpot>& spots, QList<int>* leftOut) {
  QByteArray bytes = HeaderBytes(exportDate);
  // The list is cleared first, so it holds only this call's indexes.
  if (leftOut) leftOut->clear();
  for (qsizetype i = 0; i < spots.size(); ++i) {
    const QByteArray line = SpotLineBytes(spots[i]);
    // A refused spot gives an empty line, which adds no bytes, so it is simply absent from the
    // file whether or not its index is recorded.
    if (line.isEmpty() && leftOut) leftOut->append(int(i));
    bytes += line;
  }
  return stationfile::WriteWhole(path, bytes) ? 0 : kWriteFailed;
}

}  // namespace epl
