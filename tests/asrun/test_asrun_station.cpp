// The as-run log of a station on the fake engine, scripted through an advert block and
// songs: one line for each play-log clip entry, at the same moment, with the block, spot
// code and spot name of the advert list, and how each time on air ended; a day program's
// clips carry the program's time.
#include "app/StationFixture.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "adverts/Adverts.h"
#include "asrun/AsRunLog.h"
#include "platform/TimerIds.h"
#include "formats/AsRunFile.h"
#include "formats/EplWriter.h"
#include "formats/PrlWriter.h"
#include "formats/ProgramsTable.h"
#include "formats/PrlReader.h"
#include "programs/EnsurePlay.h"
#include "programs/ProgramScheduler.h"
#include "songs/SongsList.h"
#include "songs/ui/SongsListPanel.h"
#include "station/SongsCommands.h"
#include "station/Station.h"
#include "station/StationOnAir.h"

namespace {

QString Tone() { return qEnvironmentVariable("KORVO_FIXTURES") + QStringLiteral("/tone440_44k_cbr.mp3"); }

const QDate kDay(2024, 3, 1);

struct LoggedClip {
  QTime at;
  QString category;
  QString path;
};

class AsRunStationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("KORVO_DRIVE_C", s.driveC.toUtf8());
    s.settings.WriteSettingValue(QStringLiteral("Keep Play Log"), QStringLiteral("1"));
    QDir(s.driveC).mkpath(QStringLiteral("Adverts"));
    QDir(s.startFolder).mkpath(QStringLiteral("Music"));
    spot1 = Clip(s.driveC + QStringLiteral("/Adverts/LOGO1-1.MP3"));
    spot2 = Clip(s.driveC + QStringLiteral("/Adverts/LOGO1-2.MP3"));
    songA = Clip(s.startFolder + QStringLiteral("Music/song a.mp3"));
    songB = Clip(s.startFolder + QStringLiteral("Music/song, \"b\".mp3"));
    Now(7, 57, 0);
  }
  void TearDown() override { qunsetenv("KORVO_DRIVE_C"); }

  QString Clip(const QString& path) {
    EXPECT_TRUE(QFile::copy(Tone(), path)) << path.toStdString();
    s.engine.durationsMs.insert(path, 3000);
    return path;
  }
  void Now(int h, int m, int sec, int ms = 0) { s.clock.Set(QDateTime(kDay, QTime(h, m, sec, ms))); }
  XA_Player* P(int deck) { return s.engine.PlayerAt(deck - 1); }
  // The engine's reports after a load: the clip is there, parked paused.
  void Ready(int deck) {
    s.engine.Notify(P(deck), XA_MSG_NOTIFY_INPUT_DURATION, 3);
    s.engine.Notify(P(deck), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PAUSED);
  }
  // The deck's PLAY button, and the engine saying it plays.
  void Play(int deck) {
    w->DeckSet().PlayPause(deck);
    s.engine.Notify(P(deck), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PLAYING);
  }
  void PlayedToTheEnd(int deck) { s.engine.Notify(P(deck), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_EOF); }
  void LoadNext() { w->PlayList().Feed().LoadNextIntoPlayer(); }

  // The play log's "CLP" and "ADV" entries.
  QList<LoggedClip> LoggedClips() const {
    QList<LoggedClip> out;
    static const QRegularExpression entry(
        QStringLiteral("^\"[0-9/]+\",\"([0-9:]+)\",\"(CLP|ADV)\",\"(.*)\",\"Player [12]\"$"));
    for (const QString& line : s.LogText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
      const QRegularExpressionMatch m = entry.match(line);
      if (m.hasMatch()) out << LoggedClip{QTime::fromString(m.captured(1), QStringLiteral("HH:mm:ss")), m.captured(2),
                                          m.captured(3)};
    }
    return out;
  }
  QList<AsRunLine> AsRun() const {
    asrun::AsRunFileContents c;
    EXPECT_TRUE(asrun::ReadAsRunFile(s.startFolder + asrun::FileName(kDay), c));
    EXPECT_EQ(c.unreadable, 0);
    return c.lines;
  }

  TestStation s;
  std::unique_ptr<MainWindow> w;
  QString spot1, spot2, songA, songB;
};

TEST_F(AsRunStationTest, AnAdvertBlockAndSongsEachGetTheirLineAtTheirPlayLogEntrysMoment) {
  w = s.Open();
  w->PlayList().Loader().LoadFolder(s.startFolder + QStringLiteral("Music"));
  ASSERT_EQ(w->SongsPanel().List().Count(), 2);
  const QString epl = s.startFolder + QStringLiteral("day.epl");
  ASSERT_EQ(epl::SaveEpl(epl, kDay,
                         {AdvertSpot{"08:00", "LOGO1-1", "MORNING SPOT", ""},
                          AdvertSpot{"08:00", "LOGO1-2", "SECOND, \"QUOTED\" SPOT", ""}}),
            0);
  Adverts& adverts = w->StationState().AdvertSet();
  ASSERT_EQ(adverts.LoadAdvertList(epl), 2);
  adverts.SetAdvertsEnabled(true);

  // 07:58:00 the block goes in and its first spot into Player 1.
  Now(7, 58, 0, 250);
  w->Timers().Fire(timerid::kAdvertCheck);
  ASSERT_EQ(w->DeckSet().ClipPath(1), spot1);
  Ready(1);
  Now(7, 58, 0, 400);
  Play(1);
  LoadNext();
  ASSERT_EQ(w->DeckSet().ClipPath(2), spot2);
  Ready(2);
  Now(7, 58, 3, 700);
  PlayedToTheEnd(1);
  Play(2);
  // The operator pauses the second spot and plays it on: the same spot, aired twice.
  Now(7, 58, 5, 0);
  w->DeckSet().PlayPause(2);
  s.engine.Notify(P(2), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PAUSED);
  Now(7, 58, 6, 0);
  Play(2);
  Now(7, 58, 8, 0);
  PlayedToTheEnd(2);
  LoadNext();
  ASSERT_EQ(w->DeckSet().ClipPath(1), songA);
  Ready(1);
  Now(7, 58, 8, 100);
  Play(1);
  LoadNext();
  ASSERT_EQ(w->DeckSet().ClipPath(2), songB);
  Ready(2);
  Now(7, 58, 10, 900);
  Play(2);
  // The program exits with both songs on air.
  Now(7, 58, 12, 0);
  w.reset();

  const QList<LoggedClip> logged = LoggedClips();
  QList<AsRunLine> lines = AsRun();
  ASSERT_EQ(lines.size(), 5);
  ASSERT_EQ(logged.size(), lines.size());
  // Lines are written as clips go off air; the play log writes them as they come on.
  std::stable_sort(lines.begin(), lines.end(), [](const AsRunLine& a, const AsRunLine& b) {
    return a.onAirAt < b.onAirAt;
  });
  for (int i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].path, logged[i].path) << i;
    EXPECT_EQ(lines[i].category, logged[i].category) << i;
    // The play log keeps whole seconds: the line's time is in the entry's second.
    const int ms = logged[i].at.msecsTo(lines[i].onAirAt);
    EXPECT_TRUE(ms >= 0 && ms < 1000) << i << ": " << ms << " ms";
  }

  struct Expected {
    const char* onAir;
    const char* played;
    const char* scheduled;
    const char* code;
    QString title;
    QString path;
    const char* ended;
  } expected[] = {
      {"07:58:00.4", "3.3", "08:00", "LOGO1-1", "MORNING SPOT", spot1, "complete"},
      {"07:58:03.7", "1.3", "08:00", "LOGO1-2", "SECOND, \"QUOTED\" SPOT", spot2, "cut"},
      {"07:58:06.0", "2.0", "08:00", "LOGO1-2", "SECOND, \"QUOTED\" SPOT", spot2, "complete"},
      {"07:58:08.1", "3.9", "", "", "song a", songA, "cut"},
      {"07:58:10.9", "1.1", "", "", "song, \"b\"", songB, "cut"},
  };
  for (int i = 0; i < lines.size(); ++i) {
    const AsRunLine& l = lines[i];
    const Expected& e = expected[i];
    EXPECT_EQ(l.date, kDay) << i;
    EXPECT_EQ(asrun::OnAirText(l.onAirAt), e.onAir) << i;
    EXPECT_EQ(asrun::PlayedText(l.played), e.played) << i;
    EXPECT_EQ(l.scheduled, e.scheduled) << i;
    EXPECT_EQ(l.block, e.scheduled) << i;
    EXPECT_EQ(l.spotCode, e.code) << i;
    EXPECT_EQ(l.title, e.title) << i;
    EXPECT_EQ(l.path, e.path) << i;
    EXPECT_EQ(l.ended, e.ended) << i;
    EXPECT_EQ(l.category, i < 3 ? "ADV" : "CLP") << i;
  }
  // Nothing on air any more: no on-air file left behind.
  EXPECT_FALSE(QFile::exists(s.startFolder + QLatin1String(asrun::kOnAirFileName)));
}

// Ensure play on, a block of three spots goes in and its first spot airs: the snapshot a
// crash would bring back starts at that spot (the list as a loop, from the clip on air),
// and the station started on it loads the second spot next, the "* " titles kept.
TEST_F(AsRunStationTest, AfterASpotAiredTheEnsurePlaySnapshotGoesOnFromIt) {
  const QString spot3 = Clip(s.driveC + QStringLiteral("/Adverts/LOGO1-3.MP3"));
  w = s.Open();
  w->PlayList().Loader().LoadFolder(s.startFolder + QStringLiteral("Music"));
  const QString epl = s.startFolder + QStringLiteral("day.epl");
  ASSERT_EQ(epl::SaveEpl(epl, kDay,
                         {AdvertSpot{"08:00", "LOGO1-1", "MORNING SPOT", ""}, AdvertSpot{"08:00", "LOGO1-2", "TYRES", ""},
                          AdvertSpot{"08:00", "LOGO1-3", "NEWS", ""}}),
            0);
  Adverts& adverts = w->StationState().AdvertSet();
  ASSERT_EQ(adverts.LoadAdvertList(epl), 3);
  adverts.SetAdvertsEnabled(true);
  EnsurePlay& ensure = w->StationState().Ensure();
  ensure.SetEnsurePlay(true);
  ASSERT_TRUE(ensure.EnsurePlayOn());
  const auto snapshot = [&] {
    PrlPlayList copy;
    QStringList paths;
    if (prl::LoadPrl(ensure.SongsSnapshotPath(), copy) == 0)
      for (const PrlClip& c : copy.clips) paths << c.path;
    return paths;
  };

  Now(7, 58, 0, 250);
  w->Timers().Fire(timerid::kAdvertCheck);
  int deck = 0;
  for (int d : {1, 2})
    if (w->DeckSet().ClipPath(d) == spot1) deck = d;
  ASSERT_NE(deck, 0) << "the first spot is in no deck";
  Ready(deck);
  Play(deck);
  QCoreApplication::processEvents();
  const QStringList paths = snapshot();
  ASSERT_EQ(paths.size(), 5);
  EXPECT_EQ(paths.mid(0, 3), (QStringList{spot1, spot2, spot3}));

  // Killed now: the station started on the files airs the second spot first.
  TestStation next;
  QDir().mkpath(next.driveC);
  for (const QString& p : {ensure.SongsSnapshotPath(), ensure.AdvertsSnapshotPath()})
    ASSERT_TRUE(QFile::copy(p, next.driveC + p.mid(s.driveC.size())));
  for (const QString& clip : {spot1, spot2, spot3, songA, songB}) next.engine.durationsMs.insert(clip, 3000);
  qputenv("KORVO_DRIVE_C", next.driveC.toUtf8());
  next.clock.Set(QDateTime(kDay, QTime(7, 58, 30)));
  auto again = next.Open();
  const SongsList& songs = again->StationState().Songs();
  ASSERT_EQ(songs.Count(), 5);
  EXPECT_EQ(songs.At(0).title, QStringLiteral("* 08:00 MORNING SPOT"));
  EXPECT_EQ(songs.At(1).title, QStringLiteral("* 08:00 TYRES"));
  // The automatic load (the mix's, the ensure-play passes') takes the row after the
  // current one.
  EXPECT_EQ(songs.SelectedRow(), 0);
  again->PlayList().Feed().LoadNextIntoPlayer();
  EXPECT_EQ(again->DeckSet().ClipPath(1), spot2) << "the first clip loaded after the restart";
  again.reset();
  qputenv("KORVO_DRIVE_C", s.driveC.toUtf8());
}

TEST_F(AsRunStationTest, ADayProgramsClipsCarryTheProgramsTime) {
  const QString prl = s.startFolder + QStringLiteral("Day.prl");
  ASSERT_EQ(prl::SavePrl(prl, PrlWriterKind::MainSave, {PrlClip{"00:00:03:00", songB}, PrlClip{"00:00:03:00", songA}},
                         PrlSaveValues{QStringLiteral("00:00:06:00"), kDay}),
            0);
  QDir(s.startFolder).mkpath(QLatin1String(programs::kFolderName));
  QFile table(programs::ProgramsFilePath(s.startFolder));
  ASSERT_TRUE(table.open(QIODevice::WriteOnly));
  table.write(QStringLiteral("\"%1\",\"\",\"\",\"2\",\"00:00:06:00\",\"DAY\",\"\",\"\",\"08:00\",\"0\"\r\n")
                  .arg(prl)
                  .toUtf8());
  table.close();
  w = s.Open();
  ProgramScheduler& programs = w->StationState().Programs();
  programs.SetProgramsEnabled(true);
  ASSERT_EQ(programs.List().Count(), 1);
  Now(7, 57, 0, 0);
  w->Timers().Fire(timerid::kProgramCheck);
  ASSERT_EQ(w->SongsPanel().List().Count(), 2);
  ASSERT_EQ(w->DeckSet().ClipPath(1), songB);
  Ready(1);
  Now(7, 57, 1, 0);
  Play(1);
  Now(7, 57, 4, 0);
  PlayedToTheEnd(1);
  w.reset();

  const QList<AsRunLine> lines = AsRun();
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines[0].path, songB);
  EXPECT_EQ(lines[0].scheduled, "08:00");
  EXPECT_EQ(lines[0].block, "");
  EXPECT_EQ(lines[0].ended, "complete");
  EXPECT_EQ(lines[0].title, "song, \"b\"");
}

// A day's file that cannot be written (here a folder in its place): the station plays on,
// the play log says so once, and the lines wait and go in, in order, once it can.
TEST_F(AsRunStationTest, ADayFileThatCannotBeWrittenIsToldAndItsLinesWait) {
  const QString day = s.startFolder + asrun::FileName(kDay);
  ASSERT_TRUE(QDir().mkdir(day));
  w = s.Open();
  w->PlayList().Loader().LoadFolder(s.startFolder + QStringLiteral("Music"));
  ASSERT_EQ(w->SongsPanel().List().Count(), 2);
  if (w->DeckSet().ClipPath(1).isEmpty()) LoadNext();
  const QString first = w->DeckSet().ClipPath(1);
  ASSERT_FALSE(first.isEmpty());
  Ready(1);
  Now(9, 0, 0, 0);
  Play(1);
  LoadNext();
  const QString second = w->DeckSet().ClipPath(2);
  ASSERT_FALSE(second.isEmpty());
  Ready(2);
  Now(9, 0, 3, 0);
  PlayedToTheEnd(1);
  w->OnAir().AsRun().Flush();
  QCoreApplication::processEvents();  // the writer's word reaches the window thread
  const QString failed = QStringLiteral("\"ERR\",\"As-Run Log Not Written\",\"%1\"").arg(day);
  EXPECT_EQ(s.LogText().count(failed), 1) << s.LogText().toStdString();

  ASSERT_TRUE(QDir().rmdir(day));
  Now(9, 0, 4, 0);
  Play(2);
  Now(9, 0, 7, 0);
  PlayedToTheEnd(2);
  w.reset();

  EXPECT_EQ(s.LogText().count(failed), 1);
  QStringList written;
  for (const AsRunLine& l : AsRun()) written << asrun::OnAirText(l.onAirAt) + ' ' + l.path + ' ' + l.ended;
  EXPECT_EQ(written, QStringList({"09:00:00.0 " + first + " complete", "09:00:04.0 " + second + " complete"}));
}

}  // namespace
