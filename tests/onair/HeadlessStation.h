// A station without its window, with its on-air chain as the program builds it: settings
// in a temporary folder, scripted dialogs. Over the fake engine and a fixed clock by
// default; over the real engine and the system clock for a run on the null output.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <type_traits>

#include "deck/Decks.h"
#include "platform/Clock.h"
#include "platform/PlayLog.h"
#include "platform/SettingsStore.h"
#include "platform/SystemServices.h"
#include "songs/ClipEntry.h"
#include "station/Station.h"
#include "station/StationOnAir.h"
#include "audio/DecoderEngine.h"
#include "support/FakeEngine.h"
#include "support/NoRenamePrompt.h"
#include "support/ScriptedDialogs.h"

template <typename Engine = FakeEngine, typename StationClock = FixedClock>
class HeadlessStation {
 public:
  // Started at once unless the test has settings to write first (then it calls Start).
  explicit HeadlessStation(bool start = true) : settings(dir.filePath(QStringLiteral("KORVO XA.ini"))) {
    QDir(dir.path()).mkpath(QStringLiteral("station"));
    startFolder = dir.filePath(QStringLiteral("station")) + QLatin1Char('/');
    if constexpr (std::is_same_v<Engine, FakeEngine>) {
      clock.Set(QDateTime(QDate(2001, 3, 7), QTime(9, 5, 3)));
      XaOutputDevice null;
      null.name = QStringLiteral("Null output");
      null.isNull = true;
      engine.devices = {null};
    }
    dialogs.defaultAnswer = Dialogs::Answer::Yes;
    settings.WriteSettingValue(QStringLiteral("Keep Play Log"), QStringLiteral("1"));
    settings.WriteSettingValue(QStringLiteral("FPS"), QStringLiteral("25"));
    if (start) Start();
  }
  void Start() {
    log = std::make_unique<PlayLog>(clock, startFolder);
    ctx = std::make_unique<AppContext>(AppContext{settings, clock, dialogs, system, engine, *log, startFolder,
                                                  dir.filePath(QStringLiteral("drive_c")), renamePrompt});
    station = std::make_unique<Station>(*ctx);
    onAir = std::make_unique<StationOnAir>(*station);
    station->Start();
  }
  ~HeadlessStation() {
    onAir.reset();
    station.reset();
  }

  XA_Player* P(int deck)
    requires std::is_same_v<Engine, FakeEngine>
  {
    return engine.PlayerAt(deck - 1);
  }
  Decks& D() { return station->DeckSet(); }
  // Rows of the songs list, selected from the first.
  void AddClips(const QStringList& paths) {
    std::vector<ClipEntry> rows;
    for (const QString& p : paths) rows.push_back(MakeClipEntry(p, QStringLiteral("00:03:00:00")));
    station->Songs().InsertAtCurrent(rows);
    station->Songs().SelectItem(0);
  }
  // The clip in the deck as the engine reports it once loaded, parked paused.
  void Opened(int deck, int seconds)
    requires std::is_same_v<Engine, FakeEngine>
  {
    engine.NotifyText(P(deck), XA_MSG_NOTIFY_INPUT_NAME, D().ClipPath(deck));
    engine.Notify(P(deck), XA_MSG_NOTIFY_INPUT_DURATION, seconds);
    engine.Notify(P(deck), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PAUSED);
  }
  void Reports(int deck, int state)
    requires std::is_same_v<Engine, FakeEngine>
  {
    engine.Notify(P(deck), XA_MSG_NOTIFY_PLAYER_STATE, state);
  }
  QString LogText() const {
    QFile f(log->FilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  QTemporaryDir dir;
  SettingsStore settings;
  StationClock clock;
  ScriptedDialogs dialogs;
  FakeSystemServices system;
  Engine engine;
  NoRenamePrompt renamePrompt;
  QString startFolder;
  std::unique_ptr<PlayLog> log;
  std::unique_ptr<AppContext> ctx;
  std::unique_ptr<Station> station;
  std::unique_ptr<StationOnAir> onAir;
};
