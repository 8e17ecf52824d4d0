// A station folder with its settings and music folder, and the window over the real
// engine that main() uses (on the null output under KORVO_AUDIO=null), for tests that let
// real clips play; with the play log read back as entries.
#pragma once

#include "app/MainWindow.h"
#include "audio/DecoderEngine.h"
#include "platform/Clock.h"
#include "platform/PlayLog.h"
#include "platform/SettingsStore.h"
#include "platform/SystemServices.h"
#include "support/NoRenamePrompt.h"
#include "support/ScriptedDialogs.h"
#include "support/ToneClip.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// One line of the play log.
struct PlayLogEntry {
  QDateTime at;
  QString category;
  QString event;
  QString detail;
};

// Every entry of the play log at path, in order; none when it cannot be read.
inline QList<PlayLogEntry> ReadPlayLog(const QString& path) {
  QList<PlayLogEntry> entries;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return entries;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    // "dd/mm/yyyy","hh:mm:ss","CAT","event","detail"
    const QStringList f5 = line.mid(1, line.size() - 2).split(QStringLiteral("\",\""));
    if (f5.size() != 5) continue;
    entries << PlayLogEntry{QDateTime::fromString(f5[0] + u' ' + f5[1], QStringLiteral("dd/MM/yyyy HH:mm:ss")), f5[2],
                            f5[3], f5[4]};
  }
  return entries;
}

class RealStation {
 public:
  RealStation() : settings(dir.filePath(QStringLiteral("KORVO XA.ini"))) {
    startFolder = dir.filePath(QStringLiteral("station")) + u'/';
    music = startFolder + QStringLiteral("Music");
    QDir().mkpath(music);
    dialogs.defaultAnswer = Dialogs::Answer::Yes;
  }
  virtual ~RealStation() = default;

  void Open() {
    log = std::make_unique<PlayLog>(clock, startFolder);
    ctx = std::make_unique<AppContext>(
        AppContext{settings, clock, dialogs, system, engine, *log, startFolder, dir.filePath(QStringLiteral("drive_c")),
                   renamePrompt});
    window = std::make_unique<MainWindow>(*ctx);
    window->Start();
  }

  QTemporaryDir dir;
  SettingsStore settings;
  SystemClock clock;
  ScriptedDialogs dialogs;
  FakeSystemServices system;
  XaudioEngine engine;
  QString startFolder;
  QString music;
  std::unique_ptr<PlayLog> log;
  NoRenamePrompt renamePrompt;
  std::unique_ptr<AppContext> ctx;
  std::unique_ptr<MainWindow> window;
};
