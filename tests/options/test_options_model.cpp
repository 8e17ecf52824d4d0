// The Options dialog's model: what it shows from the settings, what enables APPLY, APPLY's
// warnings and writes, EXIT, the advert-loading pair and the buttons that start programs.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "options/OptionsModel.h"
#include "options/RemotePorts.h"
#include "platform/SettingsStore.h"
#include "platform/SystemServices.h"
#include "support/ScriptedDialogs.h"

namespace {

using L = OptionsModel::List;

// Opens only the device paths listed in present. The model offers a COM name as a remote port only
// when its device opens here: with only "/dev/ttyS1" present the port list is COM2 then NULL, and
// with nothing present it is NULL alone.
struct FakeProbe final : PortProbe {
  QStringList present;
  bool Opens(const QString& device) override { return present.contains(device); }
};

// Every device shares the ALSA host API, 2 channels and 48000 Hz, so the lists show "Card A
// (ALSA)" and "Card B (ALSA)". The device report's "Host API: ALSA" and "48000 Hz" lines come from
// these fields.
XaOutputDevice Device(int index, const char* name) {
  XaOutputDevice d;
  d.index = index;
  d.name = QString::fromLatin1(name);
  d.hostApi = QStringLiteral("ALSA");
  d.maxChannels = 2;
  d.defaultRate = 48000;
  d.defaultLatencyMs = 5.3;
  return d;
}

class OptionsTest : public ::testing::Test {
 protected:
  // Builds a new model on each call, which destroys the previous one, and opens it on whatever the
  // store holds at that moment. Values written to the store before the call are the values the
  // model shows. The three styles put SLOW at index 2. A screen width of 800 instead of the
  // default 1024 turns the screen-change button off.
  OptionsModel& Open(int screenWidth = 1024) {
    OptionsModel::Hooks hooks;
    // Records each (main, monitor) pair the model reports after a successful APPLY. A test can
    // then check that the hook was called once, with the indices that were chosen.
    hooks.applied = [this](int main, int monitor) { applied.append({main, monitor}); };
    // Reads mixer when the model asks, not when the hook is built, so a test can set mixer after
    // Open and StartMixer finds it.
    hooks.findMixer = [this] { return mixer; };
    model = std::make_unique<OptionsModel>(store, dialogs, system, probe, std::move(hooks));
    OptionsModel::Sources sources;
    sources.devices = devices;
    sources.styles = {QStringLiteral("ADVS"), QStringLiteral("DEF1"), QStringLiteral("SLOW")};
    sources.screenWidth = screenWidth;
    model->Open(sources);
    return *model;
  }
  // Returns the raw text of a setting, so the assertions check exactly what APPLY wrote.
  QString Stored(const char* name) const { return store.ReadSettingValue(QString::fromLatin1(name)); }

  // dir is declared before store, so it is constructed first and its path is valid when the
  // settings file is named. Each test starts with no settings file.
  QTemporaryDir dir;
  SettingsStore store{dir.filePath(QStringLiteral("KORVO XA.ini"))};
  ScriptedDialogs dialogs;
  FakeSystemServices system;
  FakeProbe probe;
  // Tests may clear or change this list before calling Open. The model only sees it through
  // Sources.
  QList<XaOutputDevice> devices{Device(0, "Card A"), Device(1, "Card B")};
  QString mixer;
  // Stays empty when APPLY refuses, which the warning test relies on.
  QList<QPair<int, int>> applied;
  std::unique_ptr<OptionsModel> model;
};

// The output soundcard is checked before the monitor. With neither chosen, or only the monitor
// chosen, the warning names the output card; only a missing monitor gets the monitor warning. A
// refused APPLY shows one warning, leaves APPLY enabled, writes no setting and never calls the
// hook.
TEST_F(OptionsTest, ApplyWithoutBothOutputsWarnsOnceAndWritesNothing) {
  struct Case {
    int main, monitor;
    const char* warning;
  };
  for (const Case c : {Case{-1, -1, "Select the output soundcard"}, Case{-1, 1, "Select the output soundcard"},
                       Case{0, -1, "Select the Monitor soundcard"}}) {
    // The dialogs outlive each Open, so messages from the previous case are cleared first.
    dialogs.messages.clear();
    OptionsModel& m = Open();
    // An index of -1 leaves the list with nothing chosen.
    m.Choose(L::MainOut, c.main);
    m.Choose(L::Monitor, c.monitor);
    EXPECT_FALSE(m.Apply());
    ASSERT_EQ(dialogs.messages.size(), 1) << c.warning;
    EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(c.warning));
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Can't update preferances"));
    EXPECT_EQ(dialogs.messages[0].icon, Dialogs::Icon::Warning);
    // The two Choose calls count as changes, so APPLY is still on after the refusal.
    EXPECT_TRUE(m.ApplyEnabled());
    EXPECT_FALSE(store.Has(QStringLiteral("FPS")));
    EXPECT_TRUE(applied.isEmpty());
  }
}

// One successful APPLY writes every setting in a fixed order and records each write in Writes().
// Fps index 0 becomes "25", Style index 2 becomes "SLOW", RemotePort index 0 becomes "COM2" and
// Latency index 4 becomes "300". Fields left alone keep their defaults: stream user "source", an
// empty description and genre, "0" for system restart, and /dev/ttyS0 to /dev/ttyS3 for the COM
// devices.
TEST_F(OptionsTest, ApplyWritesEveryValueInOrderThenTellsTheStation) {
  // Only COM2's own device opens, so the port list is COM2 then NULL and index 0 picks COM2.
  probe.present = {QStringLiteral("/dev/ttyS1")};
  OptionsModel& m = Open();
  m.Choose(L::MainOut, 1);
  m.Choose(L::Monitor, 0);
  m.Choose(L::Fps, 0);
  m.Choose(L::Style, 2);
  m.Choose(L::RemotePort, 0);
  m.SetStartUpProgram(QStringLiteral("/station/morning.prl"));
  m.SetChangeResolution(true);
  m.ClickAdvertsFilenames();
  m.SetKeepPlayLog(true);
  // The stream group is read into a local value, edited here and handed back through SetStream.
  StreamOptions stream = m.Stream();
  stream.enabled = true;
  stream.host = QStringLiteral("icecast.example.org");
  stream.port = 8010;
  stream.mount = QStringLiteral("/studio");
  stream.password = QStringLiteral("hackme");
  stream.format = QStringLiteral("OPUS");
  stream.bitrate = 96;
  // A name outside Latin-1 checks that the text is stored and read back without loss.
  stream.name = QStringLiteral("Radio Ünïcode");
  stream.isPublic = true;
  m.SetStream(stream);
  m.Choose(L::Latency, 4);
  m.SetSilenceLevel(-50);
  m.SetSilenceSeconds(15);
  m.SetSilenceFallbackList(QStringLiteral("/station/rescue.prl"));
  m.SetLoudnessLeveling(false);
  m.SetLoudnessTarget(-23);
  m.SetAdvertsOnTime(true);
  ASSERT_TRUE(m.Apply());

  const QStringList order{"FPS",
                          "Output Device",
                          "Output Device ID",
                          "Monitor Device",
                          "Monitor Device ID",
                          "Def Mix Style",
                          "Remote Control Port",
                          "Def OnStartUp Program",
                          "Change Resolution At Startup",
                          "Adverts Loading type",
                          "Keep Play Log",
                          "Advert Timing",
                          "Allow System Restart",
                          "Stream Enabled",
                          "Stream Host",
                          "Stream Port",
                          "Stream Mount",
                          "Stream User",
                          "Stream Password",
                          "Stream Format",
                          "Stream Bitrate",
                          "Stream Name",
                          "Stream Description",
                          "Stream Genre",
                          "Stream Public",
                          "Output Latency",
                          "COM1 Device",
                          "COM2 Device",
                          "COM3 Device",
                          "COM4 Device",
                          "Silence Level",
                          "Silence Seconds",
                          "Silence Fallback List",
                          "Loudness Leveling",
                          "Loudness Target"};
  // The device lists name each device with its sound system.
  const QStringList values{"25", "Card B (ALSA)", "1", "Card A (ALSA)", "0", "SLOW", "COM2", "/station/morning.prl",
                           "1",  "1",      "1", "1", "0",
                           "1", "icecast.example.org", "8010", "/studio", "source", "hackme", "OPUS", "96",
                           "Radio Ünïcode", "", "", "1", "300",
                           "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3",
                           "-50", "15", "/station/rescue.prl", "0", "-23"};
  // Writes() gives the names in the order APPLY wrote them, which makes the order itself testable,
  // not only the final values.
  QStringList written;
  for (const OptionsWrite& w : m.Writes()) written << QString::fromLatin1(w.Name());
  EXPECT_EQ(written, order);
  for (int i = 0; i < order.size(); ++i)
    EXPECT_EQ(store.ReadSettingValue(order[i]), values[i]) << order[i].toStdString();
  // The hook receives the chosen indices, main 1 and monitor 0, exactly once.
  EXPECT_EQ(applied, (QList<QPair<int, int>>{{1, 0}}));
  // After a successful APPLY nothing is pending, so APPLY turns off until the next change.
  EXPECT_FALSE(m.ApplyEnabled());
  ASSERT_FALSE(dialogs.messages.isEmpty());
  EXPECT_EQ(dialogs.messages.last().text, QStringLiteral("Options and Preferances saved!"));
}

// Devices are stored by name without the host API and found again by that name: "Card B" selects
// index 1. An "Adverts Loading type" of 1 ticks the filenames box. Opening counts as no change, so
// APPLY starts off.
TEST_F(OptionsTest, OpeningShowsTheStoredValues) {
  store.Write(settings::kOutputDevice, QStringLiteral("Card B"));
  store.Write(settings::kMonitorDevice, QStringLiteral("Card A"));
  store.Write(settings::kDefMixStyle, QStringLiteral("DEF1"));
  store.Write(settings::kRemotePort, QStringLiteral("NULL"));
  store.Write(settings::kStartUpProgram, QStringLiteral("/a.prl"));
  store.Write(settings::kChangeResolution, true);
  store.Write(settings::kAdvertsLoadingType, 1);
  store.Write(settings::kKeepPlayLog, true);
  store.Write(settings::kAllowSystemRestart, true);
  store.Write(settings::kSilenceLevel, -55);
  store.Write(settings::kSilenceSeconds, 20);
  store.Write(settings::kSilenceFallbackList, QStringLiteral("/rescue.prl"));
  OptionsModel& m = Open();
  EXPECT_EQ(m.Of(L::MainOut).selected, 1);
  EXPECT_EQ(m.Of(L::Monitor).selected, 0);
  EXPECT_EQ(m.Of(L::Style).Text(), QStringLiteral("DEF1"));
  // No COM device opens here, so the stored NULL is the only port offered, and it is selected.
  EXPECT_EQ(m.Of(L::RemotePort).items, QStringList{QStringLiteral("NULL")});
  EXPECT_EQ(m.Of(L::RemotePort).selected, 0);
  EXPECT_EQ(m.StartUpProgram(), QStringLiteral("/a.prl"));
  EXPECT_TRUE(m.ChangeResolution());
  EXPECT_TRUE(m.AdvertsByFilenames());
  EXPECT_TRUE(m.KeepPlayLog());
  EXPECT_TRUE(m.AllowSystemRestart());
  EXPECT_EQ(m.SilenceLevel(), -55);
  EXPECT_EQ(m.SilenceSeconds(), 20);
  EXPECT_EQ(m.SilenceFallbackList(), QStringLiteral("/rescue.prl"));
  EXPECT_FALSE(m.ApplyEnabled());
}

// With nothing stored, the stream group takes these defaults; every other field keeps its
// default-constructed value. The second Open reads the stored values. A password containing a
// comma and a backslash comes back unchanged, and a lower-case format is shown in upper case.
TEST_F(OptionsTest, TheStreamGroupShowsTheStoredValuesOrTheDefaults) {
  OptionsModel& fresh = Open();
  StreamOptions defaults;
  defaults.port = 8000;
  defaults.mount = QStringLiteral("/live");
  defaults.user = QStringLiteral("source");
  defaults.format = QStringLiteral("MP3");
  defaults.bitrate = 128;
  EXPECT_EQ(fresh.Stream(), defaults);

  store.Write(settings::kStreamEnabled, true);
  store.Write(settings::kStreamHost, QStringLiteral("10.0.0.5"));
  store.Write(settings::kStreamPort, 8443);
  store.Write(settings::kStreamMount, QStringLiteral("/radio.ogg"));
  store.Write(settings::kStreamUser, QStringLiteral("studio"));
  store.Write(settings::kStreamPassword, QStringLiteral("p,w\\x"));
  // Written as raw text so the model sees "opus" in lower case.
  store.WriteSettingValue(QStringLiteral("Stream Format"), QStringLiteral("opus"));  // typed by hand
  store.Write(settings::kStreamBitrate, 192);
  store.Write(settings::kStreamGenre, QStringLiteral("Jazz"));
  store.Write(settings::kStreamPublic, true);
  const StreamOptions s = Open().Stream();
  EXPECT_TRUE(s.enabled);
  EXPECT_EQ(s.host, QStringLiteral("10.0.0.5"));
  EXPECT_EQ(s.port, 8443);
  EXPECT_EQ(s.mount, QStringLiteral("/radio.ogg"));
  EXPECT_EQ(s.user, QStringLiteral("studio"));
  EXPECT_EQ(s.password, QStringLiteral("p,w\\x"));
  EXPECT_EQ(s.format, QStringLiteral("OPUS"));
  EXPECT_EQ(s.bitrate, 192);
  EXPECT_EQ(s.genre, QStringLiteral("Jazz"));
  EXPECT_TRUE(s.isPublic);
}

// With no latency stored, index 2 is selected and 150 is written. A stored 300 selects index 4. A
// stored 75 is not in the list, so nothing is selected, yet APPLY still writes 75 back. The store
// is not cleared between cases, so each case writes over the one before it.
TEST_F(OptionsTest, TheLatencyListShowsTheStoredLatencyAndKeepsAnUnlistedOne) {
  struct Case {
    int stored;  // 0: none stored
    int selected;
    const char* written;
  };
  for (const Case& c : {Case{0, 2, "150"}, Case{300, 4, "300"}, Case{75, -1, "75"}}) {
    // A stored value of 0 means this case writes nothing and relies on the file being empty.
    if (c.stored) store.Write(settings::kOutputLatency, c.stored);
    OptionsModel& m = Open();
    EXPECT_EQ(m.Of(L::Latency).selected, c.selected) << c.stored;
    m.Choose(L::MainOut, 0);
    m.Choose(L::Monitor, 0);
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.ReadSettingValue(QStringLiteral("Output Latency")), QString::fromLatin1(c.written)) << c.stored;
  }
}

// The level is held between -90 and -20 and the seconds between 3 and 3600. Missing values show
// -45 and 10. "0" and "1" are raised to -20 and 3; "-300" and "99999" become -90 and 3600.
// Out-of-range values set before APPLY, such as 5 and 0, are written as -20 and 3.
TEST_F(OptionsTest, SilenceValuesAreShownAndWrittenWithinTheirRanges) {
  struct Case {
    const char* level;  // stored; nullptr: missing
    const char* seconds;
    int levelShown, secondsShown;
  };
  for (const Case c : {Case{nullptr, nullptr, -45, 10}, Case{"0", "1", -20, 3}, Case{"-300", "99999", -90, 3600}}) {
    // Removing the file makes each case start with the silence settings missing.
    QFile::remove(store.FilePath());
    if (c.level) store.WriteSettingValue(QStringLiteral("Silence Level"), QString::fromLatin1(c.level));
    if (c.seconds) store.WriteSettingValue(QStringLiteral("Silence Seconds"), QString::fromLatin1(c.seconds));
    OptionsModel& m = Open();
    EXPECT_EQ(m.SilenceLevel(), c.levelShown) << (c.level ? c.level : "missing");
    EXPECT_EQ(m.SilenceSeconds(), c.secondsShown) << (c.seconds ? c.seconds : "missing");
    EXPECT_TRUE(m.SilenceFallbackList().isEmpty());
  }
  OptionsModel& m = Open();
  m.SetSilenceLevel(5);
  m.SetSilenceSeconds(0);
  m.Choose(L::MainOut, 0);
  m.Choose(L::Monitor, 0);
  ASSERT_TRUE(m.Apply());
  EXPECT_EQ(Stored("Silence Level"), QStringLiteral("-20"));
  EXPECT_EQ(Stored("Silence Seconds"), QStringLiteral("3"));
}

// The target is held between -31 and -5, and leveling is on when nothing is stored. A missing
// target shows -18, -80 becomes -31 and 3 becomes -5. A target of -40 set before APPLY is written
// as -31, and the untouched leveling is written as "1".
TEST_F(OptionsTest, LoudnessValuesAreShownAndWrittenWithinTheirRanges) {
  struct Case {
    const char* leveling;  // stored; nullptr: missing
    const char* target;
    bool levelingShown;
    int targetShown;
  };
  for (const Case c : {Case{nullptr, nullptr, true, -18}, Case{"0", "-23", false, -23}, Case{"1", "-80", true, -31},
                       Case{"1", "3", true, -5}}) {
    QFile::remove(store.FilePath());
    if (c.leveling) store.WriteSettingValue(QStringLiteral("Loudness Leveling"), QString::fromLatin1(c.leveling));
    if (c.target) store.WriteSettingValue(QStringLiteral("Loudness Target"), QString::fromLatin1(c.target));
    OptionsModel& m = Open();
    EXPECT_EQ(m.LoudnessLeveling(), c.levelingShown) << (c.target ? c.target : "missing");
    EXPECT_EQ(m.LoudnessTarget(), c.targetShown) << (c.target ? c.target : "missing");
  }
  OptionsModel& m = Open();
  m.SetLoudnessTarget(-40);
  // Changing the target enables APPLY before any device is chosen.
  EXPECT_TRUE(m.ApplyEnabled());
  m.Choose(L::MainOut, 0);
  m.Choose(L::Monitor, 0);
  ASSERT_TRUE(m.Apply());
  EXPECT_EQ(Stored("Loudness Target"), QStringLiteral("-31"));
  EXPECT_EQ(Stored("Loudness Leveling"), QStringLiteral("1"));
}

// A stored 25 or 30 is shown as it is. The unlisted 24 shows as 25, and a missing value shows as
// 30. Unlike latency, the FPS list always has an entry selected.
TEST_F(OptionsTest, FpsShowsWhatTheStationPlaysAt) {
  struct Case {
    const char* stored;  // null: missing
    const char* shown;
  };
  for (const Case c : {Case{"25", "25"}, Case{"30", "30"}, Case{"24", "25"}, Case{nullptr, "30"}}) {
    // Cases that store a value write over the previous one; the missing case removes the whole
    // file.
    if (c.stored)
      store.WriteSettingValue(QStringLiteral("FPS"), QString::fromLatin1(c.stored));
    else
      QFile::remove(store.FilePath());
    OptionsModel& m = Open();
    EXPECT_EQ(m.Of(L::Fps).Text(), QString::fromLatin1(c.shown)) << (c.stored ? c.stored : "missing");
    EXPECT_GE(m.Of(L::Fps).selected, 0);
  }
}

// COM3 is not offered because no device opens here, and GONE is not among the three styles.
TEST_F(OptionsTest, AListWithNothingChosenWritesBackWhatItWasOpenedWith) {
  // A style no longer in the table, a port not there today: the station keeps them rather
  // than getting an empty value.
  store.Write(settings::kDefMixStyle, QStringLiteral("GONE"));
  store.Write(settings::kRemotePort, QStringLiteral("COM3"));
  OptionsModel& m = Open();
  EXPECT_EQ(m.Of(L::Style).selected, -1);
  EXPECT_EQ(m.Of(L::RemotePort).selected, -1);
  m.Choose(L::MainOut, 0);
  m.Choose(L::Monitor, 0);
  ASSERT_TRUE(m.Apply());
  EXPECT_EQ(Stored("Def Mix Style"), QStringLiteral("GONE"));
  EXPECT_EQ(Stored("Remote Control Port"), QStringLiteral("COM3"));
}

// Every control in this table enables APPLY, including clearing a field that is already empty and
// clicking the ticked adverts box.
TEST_F(OptionsTest, EveryChangeEnablesApply) {
  const std::vector<std::pair<const char*, std::function<void(OptionsModel&)>>> changes = {
      {"main out", [](OptionsModel& m) { m.Choose(L::MainOut, 0); }},
      {"monitor", [](OptionsModel& m) { m.Choose(L::Monitor, 1); }},
      {"fps", [](OptionsModel& m) { m.Choose(L::Fps, 1); }},
      {"style", [](OptionsModel& m) { m.Choose(L::Style, 0); }},
      {"port", [](OptionsModel& m) { m.Choose(L::RemotePort, 0); }},
      {"path", [](OptionsModel& m) { m.SetStartUpProgram(QStringLiteral("/x.prl")); }},
      {"X", [](OptionsModel& m) { m.ClearStartUpProgram(); }},
      {"resolution", [](OptionsModel& m) { m.SetChangeResolution(true); }},
      {"coded", [](OptionsModel& m) { m.ClickAdvertsCoded(); }},
      {"filenames", [](OptionsModel& m) { m.ClickAdvertsFilenames(); }},
      {"play log", [](OptionsModel& m) { m.SetKeepPlayLog(true); }},
      {"restart", [](OptionsModel& m) { m.SetAllowSystemRestart(true); }},
      {"stream", [](OptionsModel& m) {
         StreamOptions s = m.Stream();
         s.host = QStringLiteral("radio.example.org");
         m.SetStream(s);
       }},
      {"COM device", [](OptionsModel& m) { m.SetComDevice(1, QStringLiteral("/dev/ttyUSB0")); }},
      {"silence level", [](OptionsModel& m) { m.SetSilenceLevel(-50); }},
      {"silence seconds", [](OptionsModel& m) { m.SetSilenceSeconds(20); }},
      {"fallback list", [](OptionsModel& m) { m.SetSilenceFallbackList(QStringLiteral("/r.prl")); }},
      {"fallback X", [](OptionsModel& m) { m.ClearSilenceFallbackList(); }},
  };
  // A fresh model for each change makes sure APPLY was off before the change and that one change
  // cannot carry over into the next.
  for (const auto& [name, change] : changes) {
    OptionsModel& m = Open();
    ASSERT_FALSE(m.ApplyEnabled()) << name;
    change(m);
    EXPECT_TRUE(m.ApplyEnabled()) << name;
  }
}

// A remote on a USB adapter or a pseudo-terminal: the device behind a COM name is chosen
// from the system's serial ports or typed in; the COM name can then be chosen as the port
// at once, and APPLY stores both. An empty device is the port's own again.
TEST_F(OptionsTest, TheDeviceBehindACOMNameCanBeChosenAndThePortFollows) {
  // Only the pseudo-terminal and /dev/ttyS0 open. COM1's own /dev/ttyS0 puts COM1 in the list.
  // COM2's own /dev/ttyS1 does not open, so the stored COM2 is left unselected.
  const QString pty = QStringLiteral("/dev/pts/7");
  probe.present = {pty, QStringLiteral("/dev/ttyS0")};
  store.Write(settings::kRemotePort, QStringLiteral("COM2"));
  OptionsModel::Sources sources;
  sources.devices = devices;
  sources.serialPorts = {QStringLiteral("/dev/serial/by-id/usb-FTDI-port0"), QStringLiteral("/dev/ttyS0")};
  // The model is built directly here because these Sources carry serial ports. No hooks are given,
  // yet APPLY still succeeds below.
  model = std::make_unique<OptionsModel>(store, dialogs, system, probe, OptionsModel::Hooks{});
  OptionsModel& m = *model;
  m.Open(sources);
  EXPECT_EQ(m.SerialPorts(), sources.serialPorts);
  EXPECT_EQ(m.ComDevice(1), "/dev/ttyS1");
  EXPECT_EQ(m.Of(L::RemotePort).items, (QStringList{"COM1", "NULL"}));
  EXPECT_EQ(m.Of(L::RemotePort).selected, -1);  // COM2 stored, not there today

  // The typed path is trimmed of its spaces. COM2 now opens, so it joins the list in COM order and
  // is selected, because it is the stored port.
  m.SetComDevice(1, QStringLiteral(" /dev/pts/7 "));  // typed
  EXPECT_EQ(m.ComDevice(1), pty);
  EXPECT_TRUE(m.ApplyEnabled());
  EXPECT_EQ(m.Of(L::RemotePort).items, (QStringList{"COM1", "COM2", "NULL"}));
  EXPECT_EQ(m.Of(L::RemotePort).Text(), "COM2");  // the stored port, there now
  EXPECT_EQ(m.Of(L::RemotePort).selected, 1);

  // The by-id path does not open, so COM1 leaves the list. COM2 stays selected under the new
  // indices.
  m.SetComDevice(0, QStringLiteral("/dev/serial/by-id/usb-FTDI-port0"));  // chosen; does not open
  EXPECT_EQ(m.Of(L::RemotePort).items, (QStringList{"COM2", "NULL"}));
  EXPECT_EQ(m.Of(L::RemotePort).Text(), "COM2");
  m.Choose(L::MainOut, 0);
  m.Choose(L::Monitor, 0);
  ASSERT_TRUE(m.Apply());
  EXPECT_EQ(Stored("COM1 Device"), "/dev/serial/by-id/usb-FTDI-port0");
  EXPECT_EQ(Stored("COM2 Device"), pty);
  EXPECT_EQ(Stored("Remote Control Port"), "COM2");

  // An empty device returns COM2 to /dev/ttyS1, which does not open. The port is kept as text and
  // written back, as the stored style and port are above.
  m.SetComDevice(1, QString());
  EXPECT_EQ(m.ComDevice(1), "/dev/ttyS1");
  EXPECT_EQ(m.Of(L::RemotePort).Text(), "COM2");  // kept as text while it does not open
  ASSERT_TRUE(m.Apply());
  EXPECT_EQ(Stored("COM2 Device"), "/dev/ttyS1");
  EXPECT_EQ(Stored("Remote Control Port"), "COM2");
}

// Clicking the ticked box moves the tick to the other box, so exactly one stays ticked. Coded
// starts ticked; clicking coded moves the tick to filenames and clicking filenames moves it back.
// The last two clicks undo each other and end on coded, which is written as "0".
TEST_F(OptionsTest, TheAdvertLoadingPairKeepsExactlyOneTicked) {
  OptionsModel& m = Open();
  m.Choose(L::MainOut, 0);
  m.Choose(L::Monitor, 0);
  EXPECT_FALSE(m.AdvertsByFilenames());  // "coded" ticked
  m.ClickAdvertsCoded();                 // the ticked one: unticks it, ticks the other
  EXPECT_TRUE(m.AdvertsByFilenames());
  m.Apply();
  EXPECT_EQ(Stored("Adverts Loading type"), QStringLiteral("1"));
  m.ClickAdvertsFilenames();  // the ticked one again
  EXPECT_FALSE(m.AdvertsByFilenames());
  m.ClickAdvertsCoded();
  m.ClickAdvertsFilenames();
  EXPECT_FALSE(m.AdvertsByFilenames());
  m.Apply();
  EXPECT_EQ(Stored("Adverts Loading type"), QStringLiteral("0"));
}

// With no change, EXIT asks nothing and writes nothing. With changes, it asks "Save changes?": No
// discards them and Yes applies them. "Monitor Device ID" shows whether APPLY ran.
TEST_F(OptionsTest, ExitAsksOnlyAboutUnappliedChanges) {
  struct Case {
    const char* name;
    bool change;
    Dialogs::Answer answer;
    bool asked;
    bool written;
  };
  for (const Case c : {Case{"no change", false, Dialogs::Answer::Yes, false, false},
                       Case{"change, no", true, Dialogs::Answer::No, true, false},
                       Case{"change, yes", true, Dialogs::Answer::Yes, true, true}}) {
    // The file and the dialog queues are reset so each case sees only its own answer and writes.
    QFile::remove(store.FilePath());
    dialogs.messages.clear();
    dialogs.answers.clear();
    dialogs.answers.enqueue(c.answer);
    OptionsModel& m = Open();
    if (c.change) {
      m.Choose(L::MainOut, 0);
      m.Choose(L::Monitor, 1);
    }
    m.Exit();
    // Only the first message counts as asking, and only if it is the save question.
    const bool asked = !dialogs.messages.isEmpty() && dialogs.messages[0].text == QStringLiteral("Save changes?");
    EXPECT_EQ(asked, c.asked) << c.name;
    if (asked) {
      EXPECT_EQ(dialogs.messages[0].icon, Dialogs::Icon::Question);
      EXPECT_EQ(dialogs.messages[0].buttons, Dialogs::Buttons::YesNo);
    }
    EXPECT_EQ(store.Has(QStringLiteral("Monitor Device ID")), c.written) << c.name;
  }
}

// Each Open inhibits the screen saver, so two Opens give two calls. A width of 1024 offers the
// change to 800 x 600 and a width of 800 does not. A failing change (-1) leaves the button on; a
// result of 0 turns it off. Both ChangeScreenNow calls reach ChangeDisplayMode.
TEST_F(OptionsTest, OpeningKeepsTheScreenSaverOffAndOffersTheScreenChange) {
  OptionsModel& m = Open(1024);
  EXPECT_TRUE(m.ChangeScreenEnabled());
  system.displayModeResult = -1;  // no display-mode library: harmless
  m.ChangeScreenNow();
  EXPECT_TRUE(m.ChangeScreenEnabled());
  system.displayModeResult = 0;
  m.ChangeScreenNow();
  EXPECT_FALSE(m.ChangeScreenEnabled());
  EXPECT_FALSE(Open(800).ChangeScreenEnabled());
  EXPECT_EQ(system.calls.filter(QStringLiteral("InhibitScreenSaver 1")).size(), 2);
  EXPECT_EQ(system.calls.filter(QStringLiteral("ChangeDisplayMode 800 600")).size(), 2);
}

// With the mixer path empty, StartMixer starts nothing. Once the hook finds a path, that program
// is started, followed by KorvoMd for the working mode.
TEST_F(OptionsTest, MixerAndWorkingModeStartTheirPrograms) {
  OptionsModel& m = Open();
  m.StartMixer();  // none installed: nothing
  EXPECT_TRUE(system.calls.filter(QStringLiteral("StartProgram")).isEmpty());
  mixer = QStringLiteral("/usr/bin/pavucontrol");
  m.StartMixer();
  m.StartWorkingMode();
  EXPECT_EQ(system.calls.filter(QStringLiteral("StartProgram")),
            (QStringList{"StartProgram /usr/bin/pavucontrol", "StartProgram KorvoMd"}));
}

// The report is of the device chosen in the named list. With nothing chosen, no box is shown.
// Monitor index 1 is Card B, so its name follows the "- A B O U T" heading.
TEST_F(OptionsTest, TheDeviceReportIsOfTheChosenDevice) {
  OptionsModel& m = Open();
  m.ShowDeviceReport(L::Monitor);  // nothing chosen: no box
  EXPECT_TRUE(dialogs.messages.isEmpty());
  m.Choose(L::Monitor, 1);
  m.ShowDeviceReport(L::Monitor);
  ASSERT_EQ(dialogs.messages.size(), 1);
  const QStringList lines = dialogs.messages[0].text.split(u'\n');
  ASSERT_GE(lines.size(), 8);
  EXPECT_EQ(lines[0], QStringLiteral("- A B O U T"));
  EXPECT_EQ(lines[1], QStringLiteral("Card B"));
  EXPECT_TRUE(lines.contains(QStringLiteral("Host API: ALSA")));
  EXPECT_TRUE(lines.contains(QStringLiteral("- F O R M A T S")));
  EXPECT_TRUE(lines.contains(QStringLiteral("- S U P P O R T S")));
  EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("48000 Hz")));
}

// With no devices, both lists hold only "Null output", so an output can still be chosen.
TEST_F(OptionsTest, WithoutDevicesTheNullOutputIsListed) {
  devices.clear();
  OptionsModel& m = Open();
  EXPECT_EQ(m.Of(L::MainOut).items, QStringList{QStringLiteral("Null output")});
  EXPECT_EQ(m.Of(L::Monitor).items, QStringList{QStringLiteral("Null output")});
}

TEST_F(OptionsTest, BrowsePutsTheChosenPlayListInTheField) {
  // The start-up program's field and the silence fallback list's, each with its own
  // "..." and "X".
  struct Field {
    const char* name;
    std::function<void(OptionsModel&)> browse, clear;
    std::function<QString(const OptionsModel&)> value;
  };
  // Member function pointers are wrapped in std::function, so both fields run through one loop;
  // the const getters take a const model.
  const Field fields[] = {
      {"start-up program", &OptionsModel::BrowseStartUpProgram, &OptionsModel::ClearStartUpProgram,
       &OptionsModel::StartUpProgram},
      {"silence fallback list", &OptionsModel::BrowseSilenceFallbackList, &OptionsModel::ClearSilenceFallbackList,
       &OptionsModel::SilenceFallbackList},
  };
  store.Write(settings::kDefPlayListFolder, QStringLiteral("/lists"));
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    // Each field expects exactly its own two file dialogs, so the list from the previous field is
    // cleared.
    dialogs.fileDialogs.clear();
    OptionsModel& m = Open();
    dialogs.openFiles.enqueue({QStringLiteral("/lists/night.prl")});
    // The empty answer is the cancelled dialog for the second browse.
    dialogs.openFiles.enqueue({});
    f.browse(m);
    EXPECT_EQ(f.value(m), QStringLiteral("/lists/night.prl"));
    f.browse(m);  // cancelled
    EXPECT_EQ(f.value(m), QStringLiteral("/lists/night.prl"));
    ASSERT_EQ(dialogs.fileDialogs.size(), 2);
    EXPECT_EQ(dialogs.fileDialogs[0].folder, QStringLiteral("/lists"));
    EXPECT_TRUE(dialogs.fileDialogs[0].filter.contains(QStringLiteral("*.prl")));
    f.clear(m);
    EXPECT_TRUE(f.value(m).isEmpty());
  }
}

}  // namespace
