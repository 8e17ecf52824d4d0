// The as-run log: one CSV line for every time a clip was on air, in a file a day
// ("asrun-2024-03-01.csv" in the station folder), for advertisers and the station's own
// books. Columns: date, scheduled time (the advert block's or the day program's "HH:MM",
// else empty), on air at ("hh:mm:ss.s"), seconds played, category ("CLP", "ADV"), block,
// spot code, title, path, how it ended ("complete", "faded", "cut", "skipped",
// "removed"). UTF-8 with a header line, CR LF line ends (csv::Line).
//
// Dates are ISO ("2024-03-01"), as in the file's name: the file travels to spreadsheets in
// any locale, where "01/03/2024" reads as January in some and March in others, and ISO
// dates sort as text.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTime>

struct AsRunLine {
  QDate date;
  QString scheduled;
  QTime onAirAt;  // kept to the tenth of a second
  // Seconds on air; below 0 when not known (the station stopped without an end: a kill).
  double played = -1;
  QString category;
  QString block;
  QString spotCode;
  QString title;
  QString path;
  QString ended;
  bool operator==(const AsRunLine&) const = default;
};

namespace asrun {

// The clips on air at the moment, one line each with "on air" as their end and no
// length: the file a killed station leaves, read at the next start.
inline constexpr char kOnAirFileName[] = "asrun-onair.csv";
inline constexpr char kOnAirEnd[] = "on air";
// Larger than any day's log of a real station; a larger file is not read.
inline constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

// "asrun-yyyy-MM-dd.csv".
QString FileName(const QDate& date);
QByteArray HeaderLine();
// "hh:mm:ss.s", the tenth cut (not rounded), so the second is the play log's.
QString OnAirText(const QTime& time);
// "12.3"; empty when not known.
QString PlayedText(double seconds);
QByteArray FormatLine(const AsRunLine& line);

// One line of an as-run file without its line end. False for the header line and for any
// line that is not a whole as-run line (torn by a kill, edited by hand).
bool ParseLine(QStringView text, AsRunLine& line);
bool IsHeaderLine(QStringView text);

struct AsRunFileContents {
  QList<AsRunLine> lines;  // in file order
  int unreadable = 0;      // lines left out, the header not counted
};
// False (contents unchanged) when the file is missing, not a regular file or cannot be
// read; an empty file is read as holding no line.
bool ReadAsRunFile(const QString& path, AsRunFileContents& contents);

}  // namespace asrun
