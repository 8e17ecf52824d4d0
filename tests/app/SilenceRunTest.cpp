// The silence watch in the running station, on the real engine and the null output, with
// the default "Silence Level" (-45 dBFS) and "Silence Seconds" (10). A list of a quiet
// intro, a fade, a whole clip at -40 LUFS and a clip with 25 s of silence inside plays
// through by itself: only the silent clip raises "SILENCE ON AIR", and the station leaves
// it within the set seconds and two. A list of one silent clip, mixed on into itself,
// ends with the fallback list on air. The operator's pause and stop, with the watch set
// to its shortest wait, raise nothing.
#include "app/RealStation.h"
#include "deck/Decks.h"
#include "formats/PrlWriter.h"
#include "silence/SilenceMonitor.h"
#include "songs/SongsList.h"
#include "songs/ui/SongsListPanel.h"
#include "station/ConsoleCommand.h"
#include "station/Station.h"
#include "station/StationOnAir.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr qint64 kDeadlineMs = 180000;

struct Clip {
  const char* name;
  QList<TonePiece> pieces;
};

class SilenceStation : public RealStation {
 public:
  // The clips in the music folder and a play list of them, in order.
  bool MakeList(const QString& prlName, const QList<Clip>& clips, QString* error) {
    QList<PrlClip> lines;
    for (const Clip& c : clips) {
      const QString path = PathOf(c.name);
      if (!MakeClipMp3(path, c.pieces, error)) return false;
      double seconds = 0;
      for (const TonePiece& p : c.pieces) seconds += p.seconds;
      lines << PrlClip{QStringLiteral("00:00:%1:00").arg(int(seconds), 2, 10, QLatin1Char('0')), path};
    }
    return prl::SavePrl(startFolder + prlName, PrlWriterKind::MainSave, lines, PrlSaveValues{}) == 0;
  }
  QString PathOf(const char* name) const { return music + u'/' + QString::fromLatin1(name); }

  // The list on air as an operator starts it: loaded, LOAD NEXT and MIX NEXT on, its first
  // clip in Player 1, M I X.
  bool PlayList(const QString& prlName) {
    settings.WriteSettingValue(QStringLiteral("Keep Play Log"), QStringLiteral("1"));
    settings.WriteSettingValue(QStringLiteral("FPS"), QStringLiteral("25"));
    Open();
    if (window->PlayList().Loader().LoadPrl(startFolder + prlName) != 0) return false;
    window->SongsPanel().List().SelectItem(0);
    window->Mix().SetLoadNext(true);
    window->Mix().SetMixNext(true);
    if (window->PlayList().Feed().LoadSelectedIntoPlayer(0) != 0) return false;
    if (!WaitFor([&] { return window->DeckSet().State(1) != PlayerState::None; }, 10000)) return false;
    return window->StationState().Commands().Run(ConsoleCommand::Mix);
  }

  bool WaitFor(const std::function<bool()>& done, qint64 ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
      if (t.elapsed() > ms) return false;
      QTest::qWait(100);
    }
    return true;
  }

  QList<PlayLogEntry> Entries(const QString& category) const {
    QList<PlayLogEntry> out;
    for (const PlayLogEntry& e : ReadPlayLog(log->FilePath()))
      if (e.category == category) out << e;
    return out;
  }
  // When the clip went on air first; invalid when it did not.
  QDateTime OnAirAt(const QString& path) const {
    for (const PlayLogEntry& e : Entries(QStringLiteral("CLP")))
      if (e.event == path) return e.at;
    return {};
  }
  QString Describe() const {
    QStringList lines;
    for (const PlayLogEntry& e : ReadPlayLog(log->FilePath()))
      lines << e.at.toString(QStringLiteral("HH:mm:ss ")) + e.category + u' ' + e.event + u' ' + e.detail;
    return lines.join(u'\n');
  }
};

TEST(SilenceRun, OnlyTheClipWithSilenceInsideIsLeftAndWithinTheSetSecondsAndTwo) {
  ASSERT_EQ(qgetenv("KORVO_AUDIO"), QByteArray("null"));
  SilenceStation s;
  ASSERT_TRUE(s.dir.isValid());
  QString error;
  // Each clip mixes into the next six seconds before its end (the default style).
  const QList<Clip> clips = {
      {"Quiet Intro.mp3", {{8, 440, -60}, {8, 440, -10}}},
      {"Fade Out.mp3", {{6, 550, -10}, {9, 550, -10, true}}},
      // A 997 Hz sine peaking at -40 dBFS in both channels is -40 LUFS.
      {"Quiet Music.mp3", {{16, 997, -40}}},
      {"Hidden Track.mp3", {{5, 660, -10}, {25, 0}, {5, 660, -10}}},
      {"After.mp3", {{20, 330, -10}}},
  };
  ASSERT_TRUE(s.MakeList(QStringLiteral("Silence.prl"), clips, &error)) << error.toStdString();
  ASSERT_TRUE(s.PlayList(QStringLiteral("Silence.prl")));
  ASSERT_NE(s.window->OnAir().Silence(), nullptr);
  EXPECT_EQ(s.window->OnAir().Silence()->Watch().Settings().levelDb, -45);
  EXPECT_EQ(s.window->OnAir().Silence()->Watch().Settings().seconds, 10);

  const QString hidden = s.PathOf("Hidden Track.mp3");
  const QString after = s.PathOf("After.mp3");
  // On air, and long enough after for a fallback that should not come.
  ASSERT_TRUE(s.WaitFor([&] { return s.OnAirAt(after).isValid(); }, kDeadlineMs)) << s.Describe().toStdString();
  QTest::qWait(7000);

  QStringList onAir;
  for (const PlayLogEntry& e : s.Entries(QStringLiteral("CLP"))) onAir << e.event;
  QStringList expected;
  for (const Clip& c : clips) expected << s.PathOf(c.name);
  EXPECT_EQ(onAir, expected) << s.Describe().toStdString();

  const QList<PlayLogEntry> errors = s.Entries(QStringLiteral("ERR"));
  ASSERT_EQ(errors.size(), 1) << s.Describe().toStdString();
  EXPECT_EQ(errors[0].event, QStringLiteral("SILENCE ON AIR"));
  EXPECT_EQ(errors[0].detail, hidden);
  // The silence starts 5 s into the clip; the play log counts whole seconds.
  const QDateTime silentFrom = s.OnAirAt(hidden).addSecs(5);
  const qint64 left = silentFrom.secsTo(s.OnAirAt(after));
  EXPECT_LE(left, 10 + 2) << s.Describe().toStdString();
  EXPECT_GE(left, 10 - 1) << s.Describe().toStdString();
  EXPECT_LE(errors[0].at.secsTo(s.OnAirAt(after)), 1);
}

TEST(SilenceRun, WhenTheNextClipIsSilentTooTheFallbackListPlays) {
  ASSERT_EQ(qgetenv("KORVO_AUDIO"), QByteArray("null"));
  SilenceStation s;
  ASSERT_TRUE(s.dir.isValid());
  QString error;
  ASSERT_TRUE(s.MakeList(QStringLiteral("Dead.prl"), {{"Dead Air.mp3", {{40, 0}}}}, &error)) << error.toStdString();
  ASSERT_TRUE(s.MakeList(QStringLiteral("Fallback.prl"), {{"Rescue.mp3", {{20, 440, -10}}}}, &error))
      << error.toStdString();
  ASSERT_TRUE(s.PlayList(QStringLiteral("Dead.prl")));
  // Set while the station runs, as Options APPLY does.
  const QString fallback = s.startFolder + QStringLiteral("Fallback.prl");
  s.settings.WriteSettingValue(QStringLiteral("Silence Fallback List"), fallback);
  s.window->OnAir().ReadSettings();

  const QString dead = s.PathOf("Dead Air.mp3");
  const QString rescue = s.PathOf("Rescue.mp3");
  ASSERT_TRUE(s.WaitFor([&] { return s.OnAirAt(rescue).isValid(); }, kDeadlineMs)) << s.Describe().toStdString();
  QTest::qWait(3000);

  const QList<PlayLogEntry> errors = s.Entries(QStringLiteral("ERR"));
  ASSERT_EQ(errors.size(), 2) << s.Describe().toStdString();
  EXPECT_EQ(errors[0].event, QStringLiteral("SILENCE ON AIR"));
  EXPECT_EQ(errors[0].detail, dead);
  EXPECT_EQ(errors[1].event, QStringLiteral("SILENCE FALLBACK"));
  EXPECT_EQ(errors[1].detail, fallback);
  // The same silent clip came in again (a list of one), then the fallback five seconds on.
  QStringList onAir;
  for (const PlayLogEntry& e : s.Entries(QStringLiteral("CLP"))) onAir << e.event;
  EXPECT_EQ(onAir, (QStringList{dead, dead, rescue})) << s.Describe().toStdString();
  const qint64 rescued = s.OnAirAt(dead).secsTo(s.OnAirAt(rescue));
  EXPECT_LE(rescued, 10 + 5 + 2) << s.Describe().toStdString();
  EXPECT_GE(rescued, 10 + 5 - 1) << s.Describe().toStdString();
  // The fallback list is the songs list now.
  SongsList& list = s.window->SongsPanel().List();
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.At(0).path, rescue);
}

TEST(SilenceRun, TheOperatorsPauseAndStopAreNotDeadAir) {
  ASSERT_EQ(qgetenv("KORVO_AUDIO"), QByteArray("null"));
  SilenceStation s;
  ASSERT_TRUE(s.dir.isValid());
  QString error;
  ASSERT_TRUE(s.MakeList(QStringLiteral("Songs.prl"), {{"Song.mp3", {{60, 440, -10}}}, {"Next.mp3", {{60, 550, -10}}}},
                         &error))
      << error.toStdString();
  // The shortest wait the settings allow: a watch that took the pause for dead air would
  // speak well within each quiet stretch below.
  s.settings.WriteSettingValue(QStringLiteral("Silence Seconds"), QStringLiteral("3"));
  ASSERT_TRUE(s.PlayList(QStringLiteral("Songs.prl")));
  ASSERT_EQ(s.window->OnAir().Silence()->Watch().Settings().seconds, 3);
  Decks& decks = s.window->DeckSet();
  Station& station = s.window->StationState();
  ASSERT_TRUE(s.WaitFor([&] { return decks.State(1) == PlayerState::Playing; }, 10000));
  QTest::qWait(2000);

  ASSERT_TRUE(station.Commands().Run(ConsoleCommand::PlayPause, 1));  // pause
  ASSERT_TRUE(s.WaitFor([&] { return decks.State(1) == PlayerState::Paused; }, 5000)) << int(decks.State(1));
  QTest::qWait(6000);
  ASSERT_TRUE(station.Commands().Run(ConsoleCommand::PlayPause, 1));  // on again
  ASSERT_TRUE(s.WaitFor([&] { return decks.State(1) == PlayerState::Playing; }, 5000));
  QTest::qWait(2000);
  ASSERT_TRUE(station.Commands().Run(ConsoleCommand::ResetPlayer, 1));  // its "P"
  QTest::qWait(6000);

  EXPECT_TRUE(s.Entries(QStringLiteral("ERR")).isEmpty()) << s.Describe().toStdString();
  // Nothing else went on air meanwhile: the quiet was the operator's.
  QStringList onAir;
  for (const PlayLogEntry& e : s.Entries(QStringLiteral("CLP"))) onAir << e.event;
  onAir.removeDuplicates();
  EXPECT_EQ(onAir, QStringList{s.PathOf("Song.mp3")}) << s.Describe().toStdString();
}

}  // namespace
