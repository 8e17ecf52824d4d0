// Which device main and monitor play on: the stored choice against the devices there are
// today, and the station's start-up and APPLY acting on it. A stored device that is gone
// plays on the default device, says so and logs it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "options/OutputDeviceChoice.h"
#include "platform/Clock.h"
#include "platform/PlayLog.h"
#include "platform/SettingsStore.h"
#include "platform/SystemServices.h"
#include "platform/TimerIds.h"
#include "station/Station.h"
#include "support/FakeEngine.h"
#include "support/NoRenamePrompt.h"
#include "support/ScriptedDialogs.h"

namespace {

// Sets only the index, name and null flag; every other field keeps its default, so hostApi stays
// empty unless a test sets it.
XaOutputDevice Device(int index, const QString& name, bool isNull = false) {
  XaOutputDevice d;
  d.index = index;
  d.name = name;
  d.isNull = isNull;
  return d;
}

// Numbers each device by its place in the list, so {"C", "A", "B"} puts B at index 2; the cases
// below show a moved device by giving it a new place.
QList<XaOutputDevice> Devices(const QStringList& names) {
  QList<XaOutputDevice> list;
  for (const QString& n : names) list << Device(int(list.size()), n);
  return list;
}

// Each row pairs a stored name and id with today's list. A listed name wins: stored B with id 1
// against C, A, B gives index 2. The id only chooses between twins (USB, USB with id 1 gives 1),
// or stands alone when no name was ever chosen. A choice found nowhere gives -1 and gone. An empty
// list gives -1 without gone, and so does a choice never made.
TEST(OutputDeviceChoice, TheStoredNameDecidesAndTheIndexTellsTwinsApart) {
  struct Case {
    const char* what;
    QStringList devices;
    QString name;
    int id;
    int index;
    bool gone;
  };
  // The text that means no device was ever chosen; the typed settings read it as the fallback for
  // both device names.
  const QString none = QStringLiteral("DEVICE_NOT_SELECTED");
  const Case cases[] = {
      {"never chosen", {"A", "B"}, none, -1, -1, false},
      {"never chosen, nothing readable", {"A"}, QStringLiteral("ERR_KEY_NOT_OPEN"), -1, -1, false},
      {"where it was", {"A", "B"}, "B", 1, 1, false},
      {"moved up the list", {"B"}, "B", 1, 0, false},
      {"moved down the list", {"C", "A", "B"}, "B", 1, 2, false},
      {"two of the same name", {"USB", "USB"}, "USB", 1, 1, false},
      {"gone", {"A", "B"}, "Old card", 1, -1, true},
      {"gone, index out of range", {"A"}, "B", 5, -1, true},
      {"only an index, listed", {"A", "B"}, none, 1, 1, false},
      {"only an index, not listed", {"A"}, none, 3, -1, true},
      {"no device at all", {}, "B", 1, -1, false},
  };
  // Each row's description follows any failure, so a failing row names itself.
  for (const Case& c : cases) {
    const OutputDeviceChoice choice = ChooseOutputDevice(Devices(c.devices), c.name, c.id);
    EXPECT_EQ(choice.index, c.index) << c.what;
    EXPECT_EQ(choice.gone, c.gone) << c.what;
  }
}

// A stored text matches a device's full label (name, then host API in brackets) or its bare name.
// A label with the wrong host API matches nothing, even though a device of that name sits at index
// 0 and the stored id is 0: the id does not rescue a named choice.
TEST(OutputDeviceChoice, TheListsLabelOrTheBareNameFindsTheDevice) {
  QList<XaOutputDevice> devices = Devices({"pulse", "system"});
  devices[0].hostApi = QStringLiteral("ALSA");
  devices[1].hostApi = QStringLiteral("JACK Audio Connection Kit");
  EXPECT_EQ(devices[1].Label(), QStringLiteral("system (JACK Audio Connection Kit)"));
  for (const auto& [stored, index] : {std::pair{"system (JACK Audio Connection Kit)", 1}, std::pair{"system", 1},
                                      std::pair{"pulse (ALSA)", 0}, std::pair{"pulse (JACK Audio Connection Kit)", -1}}) {
    const OutputDeviceChoice choice = ChooseOutputDevice(devices, QString::fromLatin1(stored), 0);
    EXPECT_EQ(choice.index, index) << stored;
    // Only a miss counts as gone here, since the list is never empty.
    EXPECT_EQ(choice.gone, index < 0) << stored;
  }
}

// Records which devices the station asks the engine for.
class DeviceEngine final : public FakeEngine {
 public:
  // Keeps every request in order; tests read the last pair, the one the station left in force.
  void SetOutputDevices(int mainIndex, int monitorIndex) override { chosen.append({mainIndex, monitorIndex}); }
  QList<QPair<int, int>> chosen;
};

class StationDevices : public ::testing::Test {
 protected:
  // The settings file and the station's start folder both live in the temporary folder. Keeping
  // the play log on makes the station write the file that LogText reads. The Ok default answers
  // any box the station raises.
  StationDevices() : settings(dir.filePath(QStringLiteral("KORVO XA.ini"))) {
    QDir(dir.path()).mkpath(QStringLiteral("station"));
    startFolder = dir.filePath(QStringLiteral("station")) + QLatin1Char('/');
    dialogs.defaultAnswer = Dialogs::Answer::Ok;
    settings.Write(settings::kKeepPlayLog, true);
  }
  // Writes main and monitor as a name with an id, the pair ChooseOutputDevice weighs.
  void Store(const QString& main, int mainId, const QString& monitor, int monitorId) {
    settings.Write(settings::kOutputDevice, main);
    settings.Write(settings::kOutputDeviceId, mainId);
    settings.Write(settings::kMonitorDevice, monitor);
    settings.Write(settings::kMonitorDeviceId, monitorId);
  }
  // Built only when called, so a test sets devices and settings first. The members are declared
  // log, ctx, station and are destroyed in reverse, so the station goes first and the context and
  // log it was given outlive it.
  Station& Start() {
    log = std::make_unique<PlayLog>(clock, startFolder);
    ctx = std::make_unique<AppContext>(AppContext{settings, clock, dialogs, system, engine, *log, startFolder,
                                                  dir.filePath(QStringLiteral("drive_c")), renamePrompt});
    station = std::make_unique<Station>(*ctx);
    station->Start();
    return *station;
  }
  // Only warning boxes count; other messages are left out.
  QStringList Warnings() const {
    QStringList texts;
    for (const auto& m : dialogs.messages)
      if (m.icon == Dialogs::Icon::Warning) texts << m.text;
    return texts;
  }
  // An absent or unreadable log reads as empty, so a contains check simply fails.
  QString LogText() const {
    QFile f(startFolder + QStringLiteral("korvolog.dat"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }

  // Declared first so the folder exists before settings is built from a path inside it; members
  // are built in declaration order, whatever the initializer list says.
  QTemporaryDir dir;
  SettingsStore settings;
  QString startFolder;
  // A fixed clock moves only through AddSecs, so the tick test can step whole seconds.
  FixedClock clock{QDateTime(QDate(2001, 3, 7), QTime(9, 5, 3))};
  ScriptedDialogs dialogs;
  FakeSystemServices system;
  DeviceEngine engine;
  NoRenamePrompt renamePrompt;
  std::unique_ptr<PlayLog> log;
  std::unique_ptr<AppContext> ctx;
  std::unique_ptr<Station> station;
};

// Card B, stored with id 1, is still at 1, so main plays on 1 and monitor on Card A at 0, with no
// box and no log entry.
TEST_F(StationDevices, StartUpPlaysMainAndMonitorOnTheStoredDevices) {
  engine.devices = Devices({"Card A", "Card B"});
  Store(QStringLiteral("Card B"), 1, QStringLiteral("Card A"), 0);
  Start();
  ASSERT_FALSE(engine.chosen.isEmpty());
  EXPECT_EQ(engine.chosen.last(), (QPair<int, int>{1, 0}));
  EXPECT_TRUE(Warnings().isEmpty());
  EXPECT_FALSE(LogText().contains(QStringLiteral("OUTPUT DEVICE NOT FOUND")));
}

// Main finds Card A at 0. The headset, stored with id 1, is not in a one-device list, so the
// monitor gets -1, the default device. One warning names the device in quotes, the output and the
// default device.
TEST_F(StationDevices, AStoredDeviceThatIsGoneFallsBackToTheDefaultWithAMessageAndALogEntry) {
  engine.devices = Devices({"Card A"});
  Store(QStringLiteral("Card A"), 0, QStringLiteral("USB Headset"), 1);
  Start();
  ASSERT_FALSE(engine.chosen.isEmpty());
  EXPECT_EQ(engine.chosen.last(), (QPair<int, int>{0, -1}));
  const QStringList warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("\"USB Headset\""))) << warnings[0].toStdString();
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("monitor")));
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("default device")));
  EXPECT_TRUE(LogText().contains(QStringLiteral("OUTPUT DEVICE NOT FOUND"))) << LogText().toStdString();
  EXPECT_TRUE(LogText().contains(QStringLiteral("monitor: USB Headset")));
}

// The only device is a null output. Both stored cards are gone, so both outputs get -1 and each is
// logged (two entries), yet no box says a device is not present.
TEST_F(StationDevices, WithOnlyTheNullOutputAGoneCardIsLoggedButHoldsNoBox) {
  engine.devices = {Device(0, QStringLiteral("Null output"), true)};
  Store(QStringLiteral("Card A"), 0, QStringLiteral("Card B"), 1);
  Start();
  EXPECT_EQ(engine.chosen.last(), (QPair<int, int>{-1, -1}));
  for (const QString& w : Warnings()) EXPECT_FALSE(w.contains(QStringLiteral("not present"))) << w.toStdString();
  EXPECT_EQ(LogText().count(QStringLiteral("OUTPUT DEVICE NOT FOUND")), 2);
}

// ApplyOptions reads the stored latency again, so the engine follows the written 50 without a
// restart.
TEST_F(StationDevices, TheOutputLatencyIsAskedAtStartAndAfterApply) {
  engine.devices = Devices({"Card A"});
  Station& s = Start();
  EXPECT_EQ(engine.outputLatencyMs, 150);  // none stored: safe under load
  settings.Write(settings::kOutputLatency, 50);
  s.ApplyOptions(0, 0);
  EXPECT_EQ(engine.outputLatencyMs, 50);
}

// The clock tick reads the engine's counts: under-runs go to the play log at most once a
// minute per output, a lost device once, with one box.
TEST_F(StationDevices, UnderRunsAndALostDeviceAreLoggedOnTheClockTick) {
  engine.devices = Devices({"Card A"});
  Station& s = Start();
  // Fires the clock timer by hand, so each tick happens exactly where the test calls it.
  const auto tick = [&] { s.Timers().Fire(timerid::kClock); };
  const auto entries = [&](const QString& what) { return LogText().count(what); };
  tick();
  EXPECT_EQ(entries(QStringLiteral("OUTPUT UNDERRUN")), 0);
  // Index 0 is the main output and 1 the monitor, as the log texts show; three under-runs since
  // start are logged at once.
  engine.status.underruns[0] = 3;
  tick();
  EXPECT_TRUE(LogText().contains(QStringLiteral("\"ERR\",\"OUTPUT UNDERRUN\",\"main output: 3 under-runs\"")))
      << LogText().toStdString();
  // Five in all, thirty seconds after main's first entry: the minute is not up, so nothing is
  // written.
  engine.status.underruns[0] = 5;
  clock.AddSecs(30);
  tick();
  EXPECT_EQ(entries(QStringLiteral("OUTPUT UNDERRUN")), 1);  // not yet a minute
  // The monitor keeps its own minute, so its first under-run is logged now, in the singular.
  engine.status.underruns[1] = 1;
  tick();
  EXPECT_TRUE(LogText().contains(QStringLiteral("\"monitor output: 1 under-run\"")));  // its own minute
  // Sixty seconds after main's entry: only the new ones are written, 5 minus the 3 already logged.
  clock.AddSecs(30);
  tick();
  EXPECT_TRUE(LogText().contains(QStringLiteral("\"main output: 2 under-runs\"")));  // only the new ones
  // Counts unchanged for two minutes, so the entry count stays at 3.
  clock.AddSecs(120);
  tick();
  EXPECT_EQ(entries(QStringLiteral("OUTPUT UNDERRUN")), 3);  // none since: nothing to say

  // One lost device with its text: two ticks write one entry and raise one box, so a loss is
  // reported once and not on every tick.
  engine.status.lostDevices = 1;
  engine.status.lastLost = QStringLiteral("main output: USB Audio (ALSA) stopped; playing on default (ALSA)");
  tick();
  tick();
  EXPECT_EQ(entries(QStringLiteral("\"OUTPUT DEVICE LOST\",\"main output: USB Audio (ALSA) stopped")), 1);
  ASSERT_EQ(Warnings().size(), 1);
  EXPECT_TRUE(Warnings()[0].contains(QStringLiteral("USB Audio (ALSA) stopped")));
}

// Apply reads every setting again, not only the devices: fps 25 reaches the station's copy. No
// monitor id is written, yet the copy ends with 1, Card B's place in the list.
TEST_F(StationDevices, ApplyReadsTheSettingsAgainAndMovesTheOutputs) {
  engine.devices = Devices({"Card A", "Card B"});
  Station& s = Start();
  settings.Write(settings::kFps, 25);
  settings.Write(settings::kMonitorDevice, QStringLiteral("Card B"));
  s.ApplyOptions(0, 1);
  EXPECT_EQ(engine.chosen.last(), (QPair<int, int>{0, 1}));
  EXPECT_EQ(s.Settings().fps, 25);
  EXPECT_EQ(s.Settings().monitorDevice, QStringLiteral("Card B"));
  EXPECT_EQ(s.Settings().monitorDeviceId, 1);
}

}  // namespace
