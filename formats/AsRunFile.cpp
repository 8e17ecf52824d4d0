/*
 * Writes as-run records as ten-column CSV lines under a fixed header and reads them back.
 * ReadAsRunFile takes the file line by line, skips blank and header lines, and parses the rest
 * with ParseLine, counting the lines that fail instead of stopping at them.
 */
#include "formats/AsRunFile.h"

#include <QStringList>

#include "formats/Csv.h"
#include "formats/QuotedValues.h"
#include "formats/StationFile.h"

namespace asrun {

namespace {

constexpr int kColumns = 10;

// One static list serves both for writing the header and for recognising it; its order is the
// column order used by FormatLine and ParseLine.
const QStringList& Headers() {
  static const QStringList headers = {
      QStringLiteral("Date"),     QStringLiteral("Scheduled"), QStringLiteral("On Air"), QStringLiteral("Played"),
      QStringLiteral("Category"), QStringLiteral("Block"),     QStringLiteral("Spot Code"),
      QStringLiteral("Title"),    QStringLiteral("Path"),      QStringLiteral("Ended")};
  return headers;
}

// "hh:mm:ss.s" or "hh:mm:ss".
bool ParseOnAir(QStringView text, QTime& time) {
  if (text.size() != 8 && text.size() != 10) return false;
  QTime t = QTime::fromString(text.first(8).toString(), QStringLiteral("HH:mm:ss"));
  if (!t.isValid()) return false;
  if (text.size() == 10) {
    if (text[8] != u'.' || !text[9].isDigit()) return false;
    // The single digit counts as tenths: "12:00:05.7" becomes 12:00:05.700.
    t = t.addMSecs(text[9].digitValue() * 100);
  }
  time = t;
  return true;
}

}  // namespace

QString FileName(const QDate& date) {
  return QStringLiteral("asrun-") + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv");
}

QByteArray HeaderLine() { return csv::Line(Headers()); }

QString OnAirText(const QTime& time) {
  return QString::asprintf("%02d:%02d:%02d.%d", time.hour(), time.minute(), time.second(), time.msec() / 100);
}

// A negative value writes an empty field, which ParseLine reads back as the default -1.
QString PlayedText(double seconds) { return seconds < 0 ? QString() : QString::number(seconds, 'f', 1); }

QByteArray FormatLine(const AsRunLine& l) {
  return csv::Line({l.date.toString(QStringLiteral("yyyy-MM-dd")), l.scheduled, OnAirText(l.onAirAt),
                    PlayedText(l.played), l.category, l.block, l.spotCode, l.title, l.path, l.ended});
}

bool IsHeaderLine(QStringView text) {
  QStringList fields;
  // A line counts as the header only when it splits cleanly and equals all ten names exactly, case
  // included.
  return csv::SplitLine(text, fields) && fields == Headers();
}

bool ParseLine(QStringView text, AsRunLine& line) {
  QStringList f;
  if (!csv::SplitLine(text, f) || f.size() != kColumns) return false;
  AsRunLine l;
  l.date = QDate::fromString(f[0], QStringLiteral("yyyy-MM-dd"));
  // The date and on-air time must parse; scheduled, block, spot code, title and path may be empty.
  if (!l.date.isValid() || !ParseOnAir(f[2], l.onAirAt)) return false;
  if (!f[3].isEmpty()) {
    bool ok = false;
    l.played = f[3].toDouble(&ok);
    // "12.3" reads as 12.3; text that is not a number, or a negative one, rejects the line.
    if (!ok || l.played < 0) return false;
  }
  // Category and ending must be present; for a line still on air the ending is "on air".
  if (f[4].isEmpty() || f[9].isEmpty()) return false;
  l.scheduled = f[1];
  l.category = f[4];
  l.block = f[5];
  l.spotCode = f[6];
  l.title = f[7];
  l.path = f[8];
  l.ended = f[9];
  // The record is built apart and moved in only on success, so line is untouched when parsing
  // fails.
  line = std::move(l);
  return true;
}

bool ReadAsRunFile(const QString& path, AsRunFileContents& contents) {
  QByteArray data;
  if (!stationfile::ReadWhole(path, kMaxFileBytes, data, stationfile::Empty::Allowed)) return false;
  AsRunFileContents read;
  quoted::ForEachLine(data, [&read](QByteArrayView bytes) {
    const QString text = QString::fromUtf8(bytes);
    // Empty lines and a header line anywhere in the file are skipped and not counted as
    // unreadable.
    if (text.isEmpty() || IsHeaderLine(text)) return true;
    AsRunLine line;
    if (ParseLine(text, line))
      read.lines << line;
    else
      ++read.unreadable;
    return true;
  });
  // contents is replaced only after the whole file has been taken, so a failed read leaves it as
  // it was.
  contents = std::move(read);
  return true;
}

}  // namespace asrun
