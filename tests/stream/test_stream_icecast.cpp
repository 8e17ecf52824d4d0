// The stream against a real Icecast started here: a station's start-up list of tones heard
// at their pitch by a listener of the mount, each clip's title on the server within a
// second of its "CLP" entry; the server killed and started again, and the stream back on it
// with its title; a wrong password and a mount in use said as such, retried at the
// back-off pace; an Ogg stream's title taken at its connection only.
#include "IcecastServer.h"
#include "Listener.h"
#include "ToneTap.h"

#include "app/MainWindow.h"
#include "app/Streaming.h"
#include "audio/DecoderEngine.h"
#include "audio/OutputTap.h"
#include "formats/PrlWriter.h"
#include "platform/Clock.h"
#include "platform/PlayLog.h"
#include "platform/SettingsStore.h"
#include "platform/SystemServices.h"
#include "stream/ui/StreamLamp.h"
#include "support/NoRenamePrompt.h"
#include "support/ScriptedDialogs.h"
#include "support/ToneClip.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <memory>

namespace {

using State = StreamStatus::State;

bool WaitFor(const std::function<bool()>& done, int limitMs, const std::function<void()>& meanwhile = {}) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < limitMs) {
    QTest::qWait(20);
    if (meanwhile) meanwhile();
  }
  return done();
}

StreamSettings To(const IcecastServer& server, const QString& mount = QStringLiteral("/live")) {
  StreamSettings s;
  s.enabled = true;
  s.host = QStringLiteral("127.0.0.1");
  s.port = server.Port();
  s.mount = mount;
  s.password = server.Password();
  s.name = QStringLiteral("KORVO XA test");
  return s;
}

QStringList PlayLogEvents(const QString& path) {
  QFile f(path);
  QStringList events;
  if (!f.open(QIODevice::ReadOnly)) return events;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    events << line.section(u',', 2, 3);
  return events;
}

// A stream over a tone, with a play log of its own.
class ToneStream {
 public:
  explicit ToneStream(double hz = 440.0) : tone(hz) {
    log = std::make_unique<PlayLog>(clock, dir.path());
    log->SetEnabled(true);
    stream = std::make_unique<Stream>(tone.Tap(), *log);
    QObject::connect(stream.get(), &Stream::statusChanged, [this](const StreamStatus& s) {
      reports.push_back({clockSinceStart.elapsed(), s});
    });
    clockSinceStart.start();
  }
  struct Report {
    qint64 atMs;
    StreamStatus status;
  };
  QTemporaryDir dir;
  SystemClock clock;
  std::unique_ptr<PlayLog> log;
  ToneTap tone;
  std::unique_ptr<Stream> stream;
  QElapsedTimer clockSinceStart;
  std::vector<Report> reports;
};

TEST(StreamIcecast, AStationsToneListReachesAListenerWithEachTitleWithinASecondOfItsEntry) {
  ASSERT_EQ(qgetenv("KORVO_AUDIO"), QByteArray("null"));
  IcecastServer server;
  QString error;
  ASSERT_TRUE(server.Start(&error)) << error.toStdString();

  // The station: three tones in its start-up list, titled as "Artist - Title".
  QTemporaryDir dir;
  const QString startFolder = dir.filePath(QStringLiteral("station")) + u'/';
  const QString music = startFolder + QStringLiteral("Music");
  QDir().mkpath(music);
  const std::map<QString, int> tones = {{QStringLiteral("Tönë Band - Alpha"), 330},
                                        {QStringLiteral("Tönë Band - Bravo"), 550},
                                        {QStringLiteral("Tönë Band - Charlie"), 880}};
  QList<PrlClip> lines;
  for (const auto& [title, hz] : tones) {
    ASSERT_TRUE(MakeToneMp3(music, title + QStringLiteral(".mp3"), hz, 9, &error)) << error.toStdString();
    lines << PrlClip{QStringLiteral("00:00:09:00"), music + u'/' + title + QStringLiteral(".mp3")};
  }
  SettingsStore settings(dir.filePath(QStringLiteral("KORVO XA.ini")));
  const QString prl = startFolder + QStringLiteral("StartUp.prl");
  ASSERT_EQ(prl::SavePrl(prl, PrlWriterKind::MainSave, lines, PrlSaveValues{}), 0);
  settings.Write(settings::kStartUpProgram, prl);
  settings.Write(settings::kKeepPlayLog, true);
  settings.Write(settings::kFps, 25);
  settings.Write(settings::kStreamEnabled, true);
  settings.Write(settings::kStreamHost, QStringLiteral("127.0.0.1"));
  settings.Write(settings::kStreamPort, server.Port());
  settings.Write(settings::kStreamPassword, server.Password());

  SystemClock clock;
  ScriptedDialogs dialogs;
  dialogs.defaultAnswer = Dialogs::Answer::Yes;
  FakeSystemServices system;
  XaudioEngine engine;
  NoRenamePrompt renamePrompt;
  PlayLog log(clock, startFolder);
  AppContext ctx{settings, clock, dialogs, system, engine, log, startFolder, dir.filePath(QStringLiteral("drive_c")),
                 renamePrompt};
  MainWindow window(ctx);
  Streaming streaming(window, ctx, xaudio_main_tap());
  window.Start();
  streaming.ApplySettings();
  ASSERT_TRUE(WaitFor([&] { return streaming.Output().Status().state == State::Connected; }, 20000))
      << streaming.Output().Status().Text().toStdString();
  EXPECT_EQ(window.StatusText(), QStringLiteral("Stream: connected to 127.0.0.1:%1/live").arg(server.Port()));
  EXPECT_TRUE(streaming.Lamp().isVisibleTo(&window));

  Listener listener(server.Url(QStringLiteral("/live")));
  // Each clip's "CLP" entry, and how long after it its title reached the server.
  struct OnAir {
    QString title;
    QElapsedTimer since;
    qint64 onServerAfterMs = -1;
  };
  std::vector<std::unique_ptr<OnAir>> onAir;
  qsizetype logLength = 0;
  QElapsedTimer lastPoll;
  lastPoll.start();
  const auto watch = [&] {
    listener.Pump();
    QFile f(log.FilePath());
    if (f.open(QIODevice::ReadOnly) && f.size() > logLength) {
      const QString text = QString::fromUtf8(f.readAll());
      for (const QString& line : text.mid(logLength).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (!line.contains(QStringLiteral("\",\"CLP\",\""))) continue;
        auto entry = std::make_unique<OnAir>();
        entry->title = QFileInfo(line.section(u',', 3, 3).remove(u'"')).completeBaseName();
        entry->since.start();
        onAir.push_back(std::move(entry));
      }
      logLength = text.size();
    }
    if (!onAir.empty() && onAir.back()->onServerAfterMs < 0 && lastPoll.elapsed() >= 50) {
      lastPoll.restart();
      if (server.Title(QStringLiteral("/live")) == onAir.back()->title)
        onAir.back()->onServerAfterMs = onAir.back()->since.elapsed();
    }
  };
  // The start-up mix after 5 s, then a clip every few seconds; the last one heard for a while.
  QElapsedTimer run;
  run.start();
  qint64 thirdAt = -1;
  while (run.elapsed() < 120000 && (thirdAt < 0 || run.elapsed() - thirdAt < 5000)) {
    QTest::qWait(20);
    watch();
    if (thirdAt < 0 && onAir.size() >= 3) thirdAt = run.elapsed();
  }
  ASSERT_GE(onAir.size(), 3u) << "clips on air: " << onAir.size();
  for (const auto& entry : onAir) {
    SCOPED_TRACE(entry->title.toStdString());
    std::printf("title \"%s\" on the server %lld ms after its CLP entry\n", qPrintable(entry->title),
                static_cast<long long>(entry->onServerAfterMs));
    EXPECT_GE(entry->onServerAfterMs, 0) << "the title never reached the server";
    EXPECT_LE(entry->onServerAfterMs, 1000);
  }
  // The listener heard the tones at their pitch, in the order they went on air.
  const std::vector<HeardTone> heard = TonesIn(listener.Samples(), Listener::kRate);
  std::string heardText;
  for (const HeardTone& t : heard) heardText += std::to_string(int(t.hz)) + " Hz " + std::to_string(t.seconds) + " s; ";
  size_t next = 0;
  for (const HeardTone& t : heard) {
    if (next < 3 && std::fabs(t.hz - tones.at(onAir[next]->title)) <= tones.at(onAir[next]->title) * 0.02) ++next;
  }
  EXPECT_EQ(next, 3u) << "heard: " << heardText;
  std::printf("heard: %s\n", heardText.c_str());
  EXPECT_GT(listener.Seconds(), 10.0);
}

TEST(StreamIcecast, AServerKilledAndStartedAgainHasTheStreamBackWithItsTitleWithinFiveSeconds) {
  IcecastServer server;
  QString error;
  ASSERT_TRUE(server.Start(&error)) << error.toStdString();
  ToneStream s(440);
  const QString title = QStringLiteral("Ärtist - Söng");
  s.stream->Apply(To(server));
  s.stream->SetTitle(title);
  ASSERT_TRUE(WaitFor([&] { return server.Title(QStringLiteral("/live")) == title; }, 20000))
      << s.stream->Status().Text().toStdString();

  server.Kill();
  ASSERT_TRUE(server.Start(&error)) << error.toStdString();
  QElapsedTimer back;
  back.start();
  ASSERT_TRUE(WaitFor([&] { return server.Title(QStringLiteral("/live")) == title; }, 30000))
      << s.stream->Status().Text().toStdString();
  EXPECT_LE(back.elapsed(), 5000) << "streaming again after " << back.elapsed() << " ms";
  std::printf("streaming again with the title %lld ms after the server was back\n",
              static_cast<long long>(back.elapsed()));
  // And a listener hears it again.
  Listener listener(server.Url(QStringLiteral("/live")));
  ASSERT_TRUE(WaitFor([&] { return listener.Seconds() > 3.0; }, 20000, [&] { listener.Pump(); }));
  const std::vector<HeardTone> heard = TonesIn(listener.Samples(), Listener::kRate);
  ASSERT_FALSE(heard.empty());
  EXPECT_NEAR(heard.front().hz, 440, 9);

  const QStringList expected = {QStringLiteral("\"APP\",\"Stream Connected\""), QStringLiteral("\"ERR\",\"Stream Dropped\""),
                                QStringLiteral("\"APP\",\"Stream Connected\"")};
  EXPECT_EQ(PlayLogEvents(s.log->FilePath()), expected);
}

TEST(StreamIcecast, AWrongPasswordIsSaidAndRetriedAtTheBackOffPace) {
  IcecastServer server(QStringLiteral("the-right-one"));
  QString error;
  ASSERT_TRUE(server.Start(&error)) << error.toStdString();
  ToneStream s;
  StreamSettings wrong = To(server);
  wrong.password = QStringLiteral("not-the-right-one");
  s.stream->Apply(wrong);
  const auto failures = [&] {
    std::vector<qint64> at;
    for (const auto& r : s.reports)
      if (r.status.state == State::Retrying) at.push_back(r.atMs);
    return at;
  };
  ASSERT_TRUE(WaitFor([&] { return failures().size() >= 3; }, 30000));
  EXPECT_EQ(s.stream->Status().Headline(), QStringLiteral("Stream: wrong password"));
  EXPECT_EQ(s.reports.back().status.reason, QStringLiteral("wrong password"));
  // 2 s, then 4 s between the attempts (a refused attempt itself takes a few ms); the
  // longest wait is the worker test's, with shorter times.
  const std::vector<qint64> at = failures();
  const qint64 waits[] = {2000, 4000};
  for (size_t i = 0; i < std::size(waits); ++i) {
    const qint64 gap = at[i + 1] - at[i];
    std::printf("attempt %zu failed %lld ms after the one before\n", i + 2, static_cast<long long>(gap));
    EXPECT_GE(gap, waits[i] - 50) << i;
    EXPECT_LE(gap, waits[i] + 2000) << i;
  }
  const QStringList events = PlayLogEvents(s.log->FilePath());
  EXPECT_EQ(events, QStringList{QStringLiteral("\"ERR\",\"Stream Not Connected\"")});
  QFile f(s.log->FilePath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray logText = f.readAll();
  EXPECT_TRUE(logText.contains("wrong password")) << logText.toStdString();
  EXPECT_FALSE(logText.contains("right-one"));
}

TEST(StreamIcecast, ASecondSourceOnAMountInUseIsToldSo) {
  IcecastServer server;
  QString error;
  ASSERT_TRUE(server.Start(&error)) << error.toStdString();
  ToneStream first(440), second(660);
  first.stream->Apply(To(server));
  ASSERT_TRUE(WaitFor([&] { return !server.Source(QStringLiteral("/live")).isEmpty(); }, 20000));
  second.stream->Apply(To(server));
  ASSERT_TRUE(WaitFor([&] { return second.stream->Status().state == State::Retrying; }, 20000));
  EXPECT_EQ(second.stream->Status().Headline(), QStringLiteral("Stream: mount in use"));
  EXPECT_EQ(first.stream->Status().state, State::Connected) << "the station on the mount is left alone";
}

TEST(StreamIcecast, AnOggStreamCarriesTheTitleOfItsConnectionOnly) {
  IcecastServer server;
  QString error;
  ASSERT_TRUE(server.Start(&error)) << error.toStdString();
  ToneStream s;
  StreamSettings ogg = To(server, QStringLiteral("/live.ogg"));
  ogg.format = StreamSettings::Format::Opus;
  ogg.bitrate = 96;
  // Icecast 2.4 shows no title of an Opus stream on its status page; every listener gets
  // the stream's headers first, the title in them.
  const auto titleHeard = [&]() -> QByteArray {
    const QByteArray start = LoopbackGet(server.Port(), "/live.ogg", 1500);
    // A comment is its length (four bytes, least significant first), then "TAG=value".
    const qsizetype at = start.indexOf("TITLE=");
    if (at < 4) return QByteArray();
    const auto byte = [&](qsizetype i) { return quint32(quint8(start[at - 4 + i])) << (8 * i); };
    const quint32 length = byte(0) | byte(1) | byte(2) | byte(3);
    return start.mid(at + 6, qsizetype(length) - 6);
  };
  s.stream->SetTitle(QStringLiteral("Ogg Ärtist - First"));
  s.stream->Apply(ogg);
  // The server found an Opus stream in the Ogg pages.
  ASSERT_TRUE(WaitFor(
      [&] { return server.Source(QStringLiteral("/live.ogg")).value(QStringLiteral("subtype")).toString() == "Opus"; },
      20000))
      << s.stream->Status().Text().toStdString();
  EXPECT_EQ(titleHeard(), QStringLiteral("Ogg Ärtist - First").toUtf8());
  // A change inside the stream would stall players: it waits for the next connection.
  s.stream->SetTitle(QStringLiteral("Ogg Ärtist - Again"));
  QTest::qWait(1000);
  EXPECT_EQ(titleHeard(), QStringLiteral("Ogg Ärtist - First").toUtf8());
  ogg.bitrate = 128;  // applied: a new connection
  s.stream->Apply(ogg);
  EXPECT_TRUE(WaitFor([&] { return titleHeard() == QStringLiteral("Ogg Ärtist - Again").toUtf8(); }, 20000))
      << "heard: " << titleHeard().toStdString();
}

}  // namespace
