/*
 * Writes play log entries. Each entry takes the clock's current date and time plus the given
 * category, event and detail, forms one quoted line, and appends it to the file in the start
 * folder. Clip entries first choose their category from the clip's path and kind.
 */
#include "platform/PlayLog.h"

#include "platform/Clock.h"

#include <QDateTime>
#include <QFile>

PlayLog::PlayLog(const Clock& clock, QString startFolder) : clock_(clock), startFolder_(std::move(startFolder)) {
  // The '/' lets FilePath join the file name directly. An empty folder stays empty, so the log
  // then goes to the working directory.
  if (!startFolder_.isEmpty() && !startFolder_.endsWith(QLatin1Char('/'))) startFolder_ += QLatin1Char('/');
}

QString PlayLog::FilePath() const { return startFolder_ + QStringLiteral("korvolog.dat"); }

void PlayLog::WritePlayLog(const QString& category, const QString& event, const QString& detail) {
  if (!enabled_) return;
  const QDateTime now = clock_.Now();
  const QDate d = now.date();
  const QTime t = now.time();
  // The date is written day first, then month, each padded to two digits, with a four-digit year.
  // The time is written as hours, minutes and seconds, each padded to two digits.
  const QString line = QString::asprintf("\"%02d/%02d/%04d\",\"%02d:%02d:%02d\",", d.day(), d.month(), d.year(),
                                         t.hour(), t.minute(), t.second()) +
                       QLatin1Char('"') + category + QStringLiteral("\",\"") + event + QStringLiteral("\",\"") +
                       detail + QStringLiteral("\"\r\n");
  // An append-only log: opened for this one entry and closed again. When it cannot be
  // opened (read-only folder, missing folder) the entry is dropped without a word.
  QFile file(FilePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  file.write(line.toUtf8());
}

QString PlayLog::ClipCategory(const QString& path, int kind) {
  // The path test runs before the kind, so any path holding "ADVERTS" in any case logs as "ADV",
  // whatever kind is passed. An unknown kind gives "OTH".
  if (path.toUpper().contains(QStringLiteral("ADVERTS"))) return QStringLiteral("ADV");
  switch (kind) {
    case kClip: return QStringLiteral("CLP");
    case kAdvert: return QStringLiteral("ADV");
    case kApp: return QStringLiteral("APP");
    case kAcc: return QStringLiteral("ACC");
    case kErr: return QStringLiteral("ERR");
    default: return QStringLiteral("OTH");
  }
}

void PlayLog::LogPlayerClip(int player, const QString& path, int kind) {
  // For example, player 2, kind kClip and a music path give category "CLP", the path as the event
  // and "Player 2" as the detail.
  WritePlayLog(ClipCategory(path, kind), path, QStringLiteral("Player %1").arg(player));
}
