// Clips of sine tones and silence made into MP3s with sox and lame (both in scripts/setup),
// for tests that play real clips on the null output.
#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A stretch of a clip: a sine of hz at gainDb (its peak, dBFS) in both channels, or
// digital silence for hz 0; fadeOut fades it to nothing over its length.
struct TonePiece {
  double seconds;
  int hz;
  double gainDb = -6.0;
  bool fadeOut = false;
};

inline bool RunTool(const QString& program, const QStringList& args, QString* error) {
  QProcess p;
  p.start(program, args);
  if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
  *error = program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
  return false;
}

// A stereo 44.1 kHz MP3 at 128 kbit/s of the pieces one after the other.
inline bool MakeClipMp3(const QString& path, const QList<TonePiece>& pieces, QString* error) {
  QTemporaryDir work;
  QStringList wavs;
  for (const TonePiece& piece : pieces) {
    const QString wav = work.filePath(QStringLiteral("piece%1.wav").arg(wavs.size()));
    const QString secs = QString::number(piece.seconds);
    QStringList args{QStringLiteral("-q"), QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                     QStringLiteral("-c"), QStringLiteral("2"),  wav};
    if (piece.hz == 0) {
      args << QStringLiteral("trim") << QStringLiteral("0") << secs;
    } else {
      args << QStringLiteral("synth") << secs << QStringLiteral("sine") << QString::number(piece.hz)
           << QStringLiteral("gain") << QString::number(piece.gainDb);
      if (piece.fadeOut) args << QStringLiteral("fade") << QStringLiteral("t") << QStringLiteral("0") << secs << secs;
    }
    if (!RunTool(QStringLiteral("sox"), args, error)) return false;
    wavs << wav;
  }
  QString all = wavs.value(0);
  if (wavs.size() > 1) {
    all = work.filePath(QStringLiteral("all.wav"));
    if (!RunTool(QStringLiteral("sox"), QStringList{QStringLiteral("-q")} + wavs + QStringList{all}, error)) return false;
  }
  return RunTool(QStringLiteral("lame"),
                 {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("128"), all, path}, error);
}

// A sine tone at -6 dBFS lasting some seconds.
inline bool MakeToneMp3(const QString& folder, const QString& name, int hz, int seconds, QString* error) {
  return MakeClipMp3(folder + u'/' + name, {{double(seconds), hz}}, error);
}
