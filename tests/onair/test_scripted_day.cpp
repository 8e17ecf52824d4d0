// A short day of a headless station on the real engine and the null output, with its
// on-air chain as the program builds it: the start-up mix, a mix by the watch, an early mix
// by the operator, a pause and PLAY again, "P", a clip played to its end, and a clip whose
// file is renamed while it plays. The events must come in pairs, in order, each with the
// right end; the play log's clip entries must follow them one for one; nowplaying.json
// must name each new clip soon after its entry.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "HeadlessStation.h"
#include "formats/PrlWriter.h"
#include "onair/NowPlayingFile.h"
#include "onair/OnAirEvents.h"
#include "support/ToneClip.h"

namespace {

// DEF1 mixes 6 s before the end: 12 s leaves 6 s of a clip on air before the watch's mix,
// time enough for the operator's early mix even on a loaded machine.
constexpr int kClipSeconds = 12;
constexpr qint64 kStepMs = 60000;

// The station folder with four tones and a start-up list of them.
class Day : public HeadlessStation<XaudioEngine, SystemClock> {
 public:
  Day() : HeadlessStation(false) {}
  bool Prepare(QString* error) {
    QDir().mkpath(startFolder + QStringLiteral("Music"));
    QList<PrlClip> lines;
    const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta"};
    int hz = 330;
    for (const char* n : names) {
      const QString name = QString::fromLatin1(n) + QStringLiteral(".mp3");
      if (!MakeToneMp3(startFolder + QStringLiteral("Music"), name, hz += 110, kClipSeconds, error)) return false;
      lines << PrlClip{QStringLiteral("00:00:%1:00").arg(kClipSeconds), startFolder + QStringLiteral("Music/") + name};
    }
    const QString prl = startFolder + QStringLiteral("StartUp.prl");
    if (prl::SavePrl(prl, PrlWriterKind::MainSave, lines, PrlSaveValues{}) != 0) return false;
    settings.WriteSettingValue(QStringLiteral("Def OnStartUp Program"), prl);
    return true;
  }
};

QStringList LoggedClips(const QString& path) {
  QFile f(path);
  QStringList clips;
  if (!f.open(QIODevice::ReadOnly)) return clips;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const QStringList fields = line.split(QStringLiteral("\",\""));
    if (fields.size() == 5 && (fields[2] == QStringLiteral("CLP") || fields[2] == QStringLiteral("ADV"))) {
      clips << fields[3] + u' ' + fields[4].chopped(1);
    }
  }
  return clips;
}

qint64 NowPlayingSerial(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QJsonObject now = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("now")).toObject();
  return now.isEmpty() ? 0 : qint64(now.value(QStringLiteral("serial")).toDouble());
}

TEST(ScriptedDay, EveryTimeOnAirEndsOnceWithTheRightWordAndTheOutputsFollow) {
  ASSERT_EQ(qgetenv("KORVO_AUDIO"), QByteArray("null"));
  Day day;
  QString error;
  ASSERT_TRUE(day.Prepare(&error)) << error.toStdString();
  day.Start();
  Station& station = *day.station;
  OnAirEvents& events = day.onAir->Events();
  const QString nowPlaying = day.onAir->NowPlaying().Path();

  QStringList lines;  // "on #1 deck 1 Alpha", "off #1 faded"
  QList<OnAirClip> ons;
  QList<OffAirClip> offs;
  QElapsedTimer clock;
  clock.start();
  QHash<quint64, qint64> onAt;        // serial: when it went on air
  QHash<quint64, qint64> fileNamed;  // serial: when nowplaying.json first named it
  QObject::connect(&events, &OnAirEvents::clipOnAir, [&](const OnAirClip& c) {
    ons << c;
    onAt.insert(c.serial, clock.elapsed());
    lines << QStringLiteral("on #%1 %2%3").arg(c.serial).arg(c.title, c.resumed ? QStringLiteral(" resumed") : QString());
  });
  QObject::connect(&events, &OnAirEvents::clipOffAir, [&](const OffAirClip& c) {
    offs << c;
    lines << QStringLiteral("off #%1 %2").arg(c.clip.serial).arg(AirEndWord(c.how));
  });
  // Waits with the station running, watching the file as a web page would.
  const auto waitFor = [&](const std::function<bool()>& done, const char* what) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < kStepMs) {
      QTest::qWait(10);
      const qint64 serial = NowPlayingSerial(nowPlaying);
      if (serial > 0 && !fileNamed.contains(quint64(serial))) fileNamed.insert(quint64(serial), clock.elapsed());
    }
    EXPECT_TRUE(done()) << "waited in vain for " << what << "; so far: " << lines.join(u'|').toStdString();
    return done();
  };
  const auto mixing = [&] { return station.Mix().Engine().Mixing(); };
  const auto run = [&](ConsoleCommand c, int deck = 0) { station.Commands().Run(c, deck); };

  // The start-up mix brings the first clip in; the watch fades it out at its mix point.
  ASSERT_TRUE(waitFor([&] { return ons.size() == 1; }, "the start-up mix"));
  ASSERT_TRUE(waitFor([&] { return ons.size() == 2 && !mixing(); }, "the watch's mix"));
  // The operator moves on at once: the second clip is skipped.
  run(ConsoleCommand::Mix);
  ASSERT_TRUE(waitFor([&] { return ons.size() == 3 && !mixing(); }, "the operator's mix"));
  // PLAY pauses the third clip, and PLAY again plays on; then "P".
  const int third = ons[2].deck;
  run(ConsoleCommand::PlayPause, third);
  ASSERT_TRUE(waitFor([&] { return station.DeckSet().State(third) == PlayerState::Paused; }, "the pause"));
  run(ConsoleCommand::PlayPause, third);
  ASSERT_TRUE(waitFor([&] { return station.DeckSet().State(third) == PlayerState::Playing; }, "PLAY again"));
  run(ConsoleCommand::ResetPlayer, third);
  // MIX NEXT off: the next clip, mixed in by hand, plays to its end.
  run(ConsoleCommand::ToggleMixNext);
  ASSERT_FALSE(station.Mix().Engine().MixNext());
  run(ConsoleCommand::Mix);
  ASSERT_TRUE(waitFor([&] { return ons.size() == 5 && !mixing(); }, "the mix after P"));
  ASSERT_TRUE(waitFor([&] { return offs.size() == 5; }, "the clip's end"));
  // The next clip, loaded meanwhile, goes on air; renaming its file takes it away.
  ASSERT_TRUE(waitFor([&] { return !events.Next().IsEmpty(); }, "the next clip"));
  run(ConsoleCommand::Mix);
  ASSERT_TRUE(waitFor([&] { return ons.size() == 6 && !mixing(); }, "the last mix"));
  SongsList& list = station.Songs();
  for (int row = 0; row < list.Count(); ++row) {
    if (list.At(row).title == ons[5].title) list.SelectItem(row);
  }
  run(ConsoleCommand::RenameSelected);
  ASSERT_TRUE(waitFor([&] { return offs.size() == 6; }, "the rename"));

  const QString t1 = ons[0].title, t2 = ons[1].title, t3 = ons[2].title, t5 = ons[4].title, t6 = ons[5].title;
  EXPECT_EQ(lines.join(u'|').toStdString(), QStringList({
                       QStringLiteral("on #1 ") + t1,
                       QStringLiteral("on #2 ") + t2,
                       QStringLiteral("off #1 faded"),
                       QStringLiteral("on #3 ") + t3,
                       QStringLiteral("off #2 skipped"),
                       QStringLiteral("off #3 cut"),
                       QStringLiteral("on #4 ") + t3 + QStringLiteral(" resumed"),
                       QStringLiteral("off #4 cut"),
                       QStringLiteral("on #5 ") + t5,
                       QStringLiteral("off #5 complete"),
                       QStringLiteral("on #6 ") + t6,
                       QStringLiteral("off #6 removed"),
                   }).join(u'|').toStdString());
  EXPECT_TRUE(offs[2].paused);
  EXPECT_FALSE(offs[3].paused);
  // Played to its end: about the clip's length, on the station clock.
  EXPECT_NEAR(offs[4].played, kClipSeconds, 3.0);
  EXPECT_NEAR(ons[4].duration, kClipSeconds, 0.1);

  // One play-log entry for each time on air, the same clip and deck, in the same order.
  QStringList expected;
  for (const OnAirClip& c : ons) expected << c.path + QStringLiteral(" Player %1").arg(c.deck);
  EXPECT_EQ(LoggedClips(day.log->FilePath()), expected);

  // nowplaying.json named each clip soon after it went on air (generous: a loaded machine).
  qint64 slowest = 0;
  for (const OnAirClip& c : ons) {
    if (c.resumed) continue;  // a pause and PLAY within the same few ms may never show
    ASSERT_TRUE(fileNamed.contains(c.serial)) << "nowplaying.json never named #" << c.serial;
    slowest = std::max(slowest, fileNamed.value(c.serial) - onAt.value(c.serial));
  }
  RecordProperty("nowplaying_slowest_ms", int(slowest));
  std::printf("nowplaying.json followed each on-air event within %lld ms\n", static_cast<long long>(slowest));
  EXPECT_LT(slowest, 2000);
}

}  // namespace
