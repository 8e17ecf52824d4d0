// A sine tone of some seconds made into an MP3 with sox and lame (both in scripts/setup),
// for tests that play real clips on the null output.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>

inline bool MakeToneMp3(const QString& folder, const QString& name, int hz, int seconds, QString* error) {
  const QString wav = folder + QStringLiteral("/tone.wav");
  QProcess sox;
  sox.start(QStringLiteral("sox"), {QStringLiteral("-q"), QStringLiteral("-n"), QStringLiteral("-r"),
                                    QStringLiteral("44100"), QStringLiteral("-c"), QStringLiteral("2"), wav,
                                    QStringLiteral("synth"), QString::number(seconds), QStringLiteral("sine"),
                                    QString::number(hz), QStringLiteral("gain"), QStringLiteral("-6")});
  if (!sox.waitForFinished(60000) || sox.exitCode() != 0) {
    *error = QStringLiteral("sox: ") + QString::fromLocal8Bit(sox.readAllStandardError()) + sox.errorString();
    return false;
  }
  QProcess lame;
  lame.start(QStringLiteral("lame"),
             {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("128"), wav, folder + u'/' + name});
  const bool ok = lame.waitForFinished(60000) && lame.exitCode() == 0;
  if (!ok) *error = QStringLiteral("lame: ") + QString::fromLocal8Bit(lame.readAllStandardError()) + lame.errorString();
  QFile::remove(wav);
  return ok;
}
