// The station as an MPRIS player on a session bus of its own (a dbus-daemon started here):
// playerctl shows the clip on air and its status, and Next, Play and Pause called over the
// bus run the console's commands.
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include "HeadlessStation.h"
#include "onair/MprisService.h"
#include "onair/OnAirEvents.h"
#include "platform/TimerIds.h"

namespace {

// One private session bus for the whole program: the session bus connection is made once.
class PrivateBus : public ::testing::Environment {
 public:
  void SetUp() override {
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    ASSERT_TRUE(daemon.waitForStarted(10000)) << "dbus-daemon: " << daemon.errorString().toStdString();
    ASSERT_TRUE(daemon.waitForReadyRead(10000)) << "dbus-daemon printed no address";
    address = QString::fromUtf8(daemon.readLine()).trimmed();
    ASSERT_FALSE(address.isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
  }
  void TearDown() override {
    daemon.terminate();
    daemon.waitForFinished(5000);
  }
  QProcess daemon;
  QString address;
};
PrivateBus* bus = nullptr;

// playerctl for the station's player, with the event loop running: the station answers
// playerctl's calls on this thread.
QString Playerctl(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("playerctl"), QStringList{QStringLiteral("--player=korvoxa")} + args);
  if (!p.waitForStarted(10000)) return QStringLiteral("playerctl did not start: ") + p.errorString();
  QElapsedTimer t;
  t.start();
  while (!p.waitForFinished(10) && t.elapsed() < 30000) QCoreApplication::processEvents();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError()).trimmed();
}

// A call over a connection of its own, so it goes through the bus like any client's.
void Call(const QString& method) {
  QDBusConnection caller = QDBusConnection::connectToBus(bus->address, QStringLiteral("caller"));
  QDBusInterface player(QString::fromLatin1(MprisService::kServiceName), QString::fromLatin1(MprisService::kObjectPath),
                        QStringLiteral("org.mpris.MediaPlayer2.Player"), caller);
  QDBusPendingCall call = player.asyncCall(method);
  QTRY_VERIFY_WITH_TIMEOUT(call.isFinished(), 10000);
  EXPECT_FALSE(call.isError()) << method.toStdString() << ": " << call.error().message().toStdString();
}

const QString kFormat = QStringLiteral("{{status}}|{{xesam:title}}|{{xesam:artist}}|{{mpris:length}}|{{xesam:url}}");

class MprisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<HeadlessStation<>>();
    ASSERT_TRUE(s->onAir->Mpris().Registered());
    s->engine.durationsMs.insert(QStringLiteral("/music/First Song.mp3"), 184000);
    s->engine.tags.insert(QStringLiteral("/music/First Song.mp3"), {QStringLiteral("Jóga"), QStringLiteral("Björk")});
    s->AddClips({QStringLiteral("/music/First Song.mp3"), QStringLiteral("/music/Second Song.mp3")});
  }
  std::unique_ptr<HeadlessStation<>> s;
};

TEST_F(MprisTest, PlayerctlShowsTheClipOnAirAndTheStatus) {
  EXPECT_EQ(Playerctl({QStringLiteral("status")}), QStringLiteral("Stopped"));
  s->D().LoadClip(1, QStringLiteral("First Song"), QStringLiteral("/music/First Song.mp3"));
  s->Opened(1, 184);
  QTRY_COMPARE(s->onAir->Events().Next().artist, QStringLiteral("Björk"));  // the tags are read
  s->station->Commands().Run(ConsoleCommand::PlayPause, 1);
  s->Reports(1, XA_STATE_PLAYING);
  EXPECT_EQ(Playerctl({QStringLiteral("metadata"), QStringLiteral("--format"), kFormat}),
            QStringLiteral("Playing|Jóga|Björk|184000000|file:///music/First%20Song.mp3"));
  const QString all = Playerctl({QStringLiteral("metadata")});
  EXPECT_TRUE(all.contains(QStringLiteral("korvoxa xesam:title")) && all.contains(QStringLiteral("Jóga"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("mpris:trackid")) && all.contains(QStringLiteral("/org/korvoxa/OnAir/1")))
      << all.toStdString();

  s->station->Commands().Run(ConsoleCommand::PlayPause, 1);  // the operator pauses
  EXPECT_EQ(Playerctl({QStringLiteral("status")}), QStringLiteral("Paused"));
  s->station->Commands().Run(ConsoleCommand::ResetPlayer, 1);
  EXPECT_EQ(Playerctl({QStringLiteral("status")}), QStringLiteral("Stopped"));
}

// What PropertiesChanged said of the player.
class ChangeSink : public QObject {
  Q_OBJECT
 public:
  QList<QVariantMap> changes;
 public slots:
  void On(const QString& iface, const QVariantMap& changed, const QStringList&) {
    if (iface == QStringLiteral("org.mpris.MediaPlayer2.Player")) changes << changed;
  }
};

TEST_F(MprisTest, ChangesAreAnnouncedWithPropertiesChanged) {
  QDBusConnection listener = QDBusConnection::connectToBus(bus->address, QStringLiteral("listener"));
  ChangeSink sink;
  ASSERT_TRUE(listener.connect(QString(), QString::fromLatin1(MprisService::kObjectPath),
                               QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                               &sink, SLOT(On(QString, QVariantMap, QStringList))));
  s->D().LoadClip(1, QStringLiteral("Second Song"), QStringLiteral("/music/Second Song.mp3"));
  s->Opened(1, 200);
  s->station->Commands().Run(ConsoleCommand::PlayPause, 1);
  QTRY_VERIFY_WITH_TIMEOUT(!sink.changes.isEmpty(), 10000);
  const QVariantMap first = sink.changes.first();
  EXPECT_EQ(first.value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
  ASSERT_TRUE(first.contains(QStringLiteral("Metadata")));
  const QVariantMap metadata = qdbus_cast<QVariantMap>(first.value(QStringLiteral("Metadata")));
  EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Second Song"));
  EXPECT_EQ(metadata.value(QStringLiteral("mpris:length")).toLongLong(), 200000000);
  sink.changes.clear();
  s->Reports(1, XA_STATE_PLAYING);
  s->station->Commands().Run(ConsoleCommand::PlayPause, 1);
  QTRY_VERIFY_WITH_TIMEOUT(!sink.changes.isEmpty(), 10000);
  EXPECT_EQ(sink.changes.first().value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"));
}

TEST_F(MprisTest, NextPlayAndPauseRunTheConsolesCommands) {
  // Player 1 on air, Player 2 holding the next clip: Next is the mix to it.
  s->D().LoadClip(1, QStringLiteral("First Song"), QStringLiteral("/music/First Song.mp3"));
  s->Opened(1, 184);
  s->D().LoadClip(2, QStringLiteral("Second Song"), QStringLiteral("/music/Second Song.mp3"));
  s->Opened(2, 200);
  s->station->Commands().Run(ConsoleCommand::PlayPause, 1);
  s->Reports(1, XA_STATE_PLAYING);
  OnAirEvents& events = s->onAir->Events();
  QList<OffAirClip> ended;
  QObject::connect(&events, &OnAirEvents::clipOffAir, [&](const OffAirClip& c) { ended << c; });

  Call(QStringLiteral("Next"));
  ASSERT_TRUE(events.Current());
  EXPECT_EQ(events.Current()->deck, 2);
  EXPECT_TRUE(s->station->Mix().Engine().Mixing());
  s->Reports(2, XA_STATE_PLAYING);
  // The crossfade takes Player 1 out early: skipped.
  for (int tick = 0; tick < 500 && s->station->Mix().Engine().Mixing(); ++tick) {
    s->station->Timers().Fire(timerid::kCrossfade);
  }
  ASSERT_FALSE(ended.isEmpty());
  EXPECT_EQ(ended.first().clip.deck, 1);
  EXPECT_EQ(ended.first().how, AirEnd::Skipped);

  Call(QStringLiteral("Pause"));  // the PLAY button of the deck on air
  EXPECT_FALSE(events.Current());
  EXPECT_EQ(ended.last().clip.deck, 2);
  EXPECT_EQ(ended.last().how, AirEnd::Cut);
  EXPECT_TRUE(ended.last().paused);
  s->Reports(2, XA_STATE_PAUSED);
  Call(QStringLiteral("Play"));  // ... of the deck the operator paused
  ASSERT_TRUE(events.Current());
  EXPECT_EQ(events.Current()->deck, 2);
  EXPECT_TRUE(events.Current()->resumed);
  s->Reports(2, XA_STATE_PLAYING);
  Call(QStringLiteral("PlayPause"));
  EXPECT_FALSE(events.Current());
  // Every time on air went into the play log, as the buttons do.
  EXPECT_EQ(s->LogText().count(QStringLiteral("\",\"CLP\",\"/music/")), 3) << s->LogText().toStdString();
}

TEST_F(MprisTest, ASecondStationCopyOrNoBusMeansNoPlayerAndNothingElse) {
  MprisService second(s->onAir->Events(), [](MprisService::Command, int) {});
  // Another copy has a connection of its own; this one holds the name.
  EXPECT_FALSE(second.Register(QDBusConnection::connectToBus(bus->address, QStringLiteral("second copy"))));
  EXPECT_FALSE(second.Register(QDBusConnection::sessionBus()));
  MprisService none(s->onAir->Events(), [](MprisService::Command, int) {});
  EXPECT_FALSE(none.Register(QDBusConnection(QStringLiteral("never connected"))));
  // The first one still answers.
  EXPECT_EQ(Playerctl({QStringLiteral("status")}), QStringLiteral("Stopped"));
}

const auto* const kBus = ::testing::AddGlobalTestEnvironment(bus = new PrivateBus);

}  // namespace

#include "test_mpris.moc"
