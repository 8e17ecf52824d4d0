// Ensure play: the snapshot taken when "EP" goes on, the files deleted when it goes off,
// and the recovery at start-up in its order, with files that are missing, empty or not
// what they should be.
#include "ProgramsFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include "formats/PrlReader.h"
#include "programs/SilentShuffle.h"

namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// The nine header values of a play list as an older program wrote them by hand.
QByteArray HandWrittenHeader(int clips) {
  const QList<QByteArray> values = {"Tevro Play List - Version 2.0",
                                    "Date: ",
                                    "Owner: ",
                                    "Clips: " + QByteArray::number(clips),
                                    "Duration: ",
                                    "Style: ",
                                    "Description: ",
                                    "Date to play: ",
                                    "Time to play: "};
  QByteArray out;
  for (const QByteArray& v : values) out += '"' + v + "\"\r\n";
  return out;
}

// Runs the event loop until done() holds or the limit passes; the last answer.
template <typename Done>
bool WaitFor(Done done, int limitMs = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > limitMs) return false;
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  return true;
}

// Runs the event loop for about ms.
void RunFor(int ms) {
  QElapsedTimer t;
  t.start();
  WaitFor([&] { return t.elapsed() >= ms; }, ms + 1000);
}

// The clip paths of a play list file, in its order; empty when it cannot be read.
QStringList PrlPaths(const QString& path) {
  PrlPlayList copy;
  QStringList paths;
  if (prl::LoadPrl(path, copy) != 0) return paths;
  for (const PrlClip& c : copy.clips) paths << c.path;
  return paths;
}

const QByteArray kEpl = "\"Spotwright0116 Play List of: 05/12/2000\"\r\n\"08:00   LOGO1-1   MORNING SPOT\"\r\n";

TEST_F(ProgramsFixture, SwitchingOnTakesTheSnapshotAndSwitchingOffDeletesIt) {
  FillSongs({"one", "two"});
  const QString epl = startFolder + "day.epl";
  Write(epl, kEpl);
  ASSERT_EQ(adverts.LoadAdvertList(epl), 1);
  WriteTable({{"/a.prl", "10:00", "0"}});
  programs.SetProgramsEnabled(true);

  ensure.SetEnsurePlay(true);
  EXPECT_TRUE(ensure.EnsurePlayOn());
  EXPECT_TRUE(timers.IsRunning(timerid::kEnsurePlay));
  EXPECT_EQ(timers.Period(timerid::kEnsurePlay), 4000);
  EXPECT_EQ(autoPlays, 1);
  PrlPlayList copy;
  ASSERT_EQ(prl::LoadPrl(ensure.SongsSnapshotPath(), copy), 0);
  ASSERT_EQ(copy.clips.size(), 2);
  EXPECT_EQ(copy.clips[0].path, "/music/one.mp3");
  EXPECT_EQ(Bytes(ensure.AdvertsSnapshotPath()), kEpl);
  EXPECT_TRUE(Exists(ensure.ProgramsMarkerPath()));
  EXPECT_TRUE(LogText().contains("\"ACC\",\"Ensure Play Enabled\",\"\""));
  EXPECT_TRUE(LogText().contains("\"ACC\",\"Play List Saved\""));

  ensure.SetEnsurePlay(false);
  EXPECT_FALSE(timers.IsRunning(timerid::kEnsurePlay));
  EXPECT_EQ(passResets, 1);
  for (const QString& p : {ensure.SongsSnapshotPath(), ensure.AdvertsSnapshotPath(), ensure.ProgramsMarkerPath()})
    EXPECT_FALSE(Exists(p)) << p.toStdString();
  EXPECT_TRUE(LogText().contains("\"ACC\",\"Ensure Play Disabled\",\"\""));
}

// Without an advert list nothing is copied, and a copy from an earlier run stays; without
// "PRG" no marker is written.
TEST_F(ProgramsFixture, NoEplEverLoadedLeavesNoCopyOrTheOldOne) {
  FillSongs({"one"});
  ensure.SetEnsurePlay(true);
  EXPECT_FALSE(Exists(ensure.AdvertsSnapshotPath()));
  EXPECT_FALSE(Exists(ensure.ProgramsMarkerPath()));
  Write(ensure.AdvertsSnapshotPath(), "older copy");
  ensure.SetEnsurePlay(true);
  EXPECT_EQ(Bytes(ensure.AdvertsSnapshotPath()), "older copy");
}

TEST_F(ProgramsFixture, AnEmptySongsListIsRefused) {
  ensure.SetEnsurePlay(true);
  EXPECT_FALSE(ensure.EnsurePlayOn());
  EXPECT_FALSE(timers.IsRunning(timerid::kEnsurePlay));
  EXPECT_EQ(dialogs.Texts(), (QStringList{"To Ensure play you should have at least songs in play list"}));
  EXPECT_TRUE(LogText().contains("\"ERR\",\"Ensure Play Disabled\",\"Play List was Empty\""));
  EXPECT_FALSE(Exists(ensure.SongsSnapshotPath()));
}

// Switched off after the list was emptied: it still stops and forgets, so no later start
// brings back a list the operator is done with.
TEST_F(ProgramsFixture, SwitchingOffWorksWithAnEmptySongsList) {
  FillSongs({"one"});
  ensure.SetEnsurePlay(true);
  songs.ClearSongsList();
  ensure.SetEnsurePlay(false);
  EXPECT_FALSE(timers.IsRunning(timerid::kEnsurePlay));
  EXPECT_FALSE(Exists(ensure.SongsSnapshotPath()));
  EXPECT_TRUE(dialogs.Texts().isEmpty());
}

// A full recovery: the songs come back and ensure play goes on again, the advert copy and
// the programs marker survive it and bring back adverts and programs.
TEST_F(ProgramsFixture, RecoveryRestoresSongsAdvertsAndPrograms) {
  FillSongs({"one", "two", "three"});
  const QString epl = startFolder + "day.epl";
  Write(epl, kEpl);
  adverts.LoadAdvertList(epl);
  WriteTable({{"/a.prl", "10:00", "0"}});
  programs.SetProgramsEnabled(true);
  ensure.SetEnsurePlay(true);

  ProgramsStation next;
  QDir().mkpath(next.startFolder + "Prglists");
  ASSERT_TRUE(QFile::copy(programs::ProgramsFilePath(startFolder), programs::ProgramsFilePath(next.startFolder)));
  for (const QString& p : {ensure.SongsSnapshotPath(), ensure.AdvertsSnapshotPath(), ensure.ProgramsMarkerPath()})
    ASSERT_TRUE(QFile::copy(p, next.driveC + p.mid(driveC.size())));
  next.ensure.RecoverAfterRestart();

  EXPECT_EQ(next.SongTitles(), (QStringList{"one", "two", "three"}));
  EXPECT_TRUE(next.ensure.EnsurePlayOn());
  EXPECT_TRUE(next.timers.IsRunning(timerid::kEnsurePlay));
  EXPECT_EQ(next.adverts.List().Count(), 1);
  EXPECT_TRUE(next.adverts.AdvertsEnabled());
  EXPECT_TRUE(next.programs.ProgramsEnabled());
  EXPECT_EQ(next.ProgramTimes(), (QStringList{"10:00"}));
  EXPECT_EQ(Bytes(next.ensure.AdvertsSnapshotPath()), kEpl);
  EXPECT_TRUE(next.Exists(next.ensure.ProgramsMarkerPath()));
}

// A double quote in a file name (line 2 of 7): every clip comes back at each start, and
// the copy written back at each start still holds them all. Whether ensure play wrote
// the copy or an older program did.
TEST_F(ProgramsFixture, ASnapshotWithAQuoteInAPathComesBackWholeAfterEveryRestart) {
  const QStringList titles = {"Intro", "12\" Mix", "Three", "Four", "Five", "Six", "Seven"};
  QByteArray handWritten = HandWrittenHeader(7);
  for (const QString& t : titles) handWritten += "\"00:03:00:00/music/" + t.toUtf8() + ".mp3\"\r\n";
  for (const bool fromEnsurePlay : {true, false}) {
    QByteArray snapshot = handWritten;
    if (fromEnsurePlay) {
      ProgramsStation first;
      first.FillSongs(titles);
      first.ensure.SetEnsurePlay(true);
      ASSERT_TRUE(first.ensure.EnsurePlayOn());
      EXPECT_FALSE(first.LogText().contains("Clips Not Saved"));
      snapshot = Bytes(first.ensure.SongsSnapshotPath());
    }
    for (int start = 1; start <= 2; ++start) {
      ProgramsStation next;
      Write(next.ensure.SongsSnapshotPath(), snapshot);
      next.ensure.RecoverAfterRestart();
      EXPECT_EQ(next.SongTitles(), titles) << fromEnsurePlay << " start " << start;
      EXPECT_TRUE(next.ensure.EnsurePlayOn());
      PrlPlayList back;
      ASSERT_EQ(prl::LoadPrl(next.ensure.SongsSnapshotPath(), back), 0);
      EXPECT_EQ(back.clips.size(), titles.size()) << fromEnsurePlay << " start " << start;
      snapshot = Bytes(next.ensure.SongsSnapshotPath());
    }
  }
}

// A copy with a line the reader could not use (a value without a path) is not written
// over at start-up: the clips it read go on air, and the file stays as it was for a later
// look, or a later reader.
TEST_F(ProgramsFixture, ASnapshotWithALineThatGaveNoClipIsKeptAsItWas) {
  QByteArray snapshot = HandWrittenHeader(3);
  snapshot += "\"00:03:00:00/music/one.mp3\"\r\n\"00:03\"\r\n\"00:03:00:00/music/three.mp3\"\r\n";
  Write(ensure.SongsSnapshotPath(), snapshot);
  ensure.RecoverAfterRestart();
  EXPECT_EQ(SongTitles(), (QStringList{"one", "three"}));
  EXPECT_TRUE(ensure.EnsurePlayOn());
  EXPECT_EQ(Bytes(ensure.SongsSnapshotPath()), snapshot);
  EXPECT_TRUE(LogText().contains("\"ERR\",\"PRL Lines Not Used: 1\",\"" + ensure.SongsSnapshotPath() + "\""));
  EXPECT_TRUE(LogText().contains("\"ERR\",\"Play List Copy Kept As It Was\",\"" + ensure.SongsSnapshotPath() + "\""));
  // Switched on by hand later, the copy is the songs list again.
  ensure.SetEnsurePlay(true);
  PrlPlayList back;
  ASSERT_EQ(prl::LoadPrl(ensure.SongsSnapshotPath(), back), 0);
  EXPECT_EQ(back.clips.size(), 2);
}

TEST_F(ProgramsFixture, RecoveryWithOnlyTheProgramsMarkerSwitchesOnProgramsButNotEnsurePlay) {
  WriteTable({{"/a.prl", "10:00", "0"}});
  Write(ensure.ProgramsMarkerPath(), "");
  ensure.RecoverAfterRestart();
  EXPECT_TRUE(programs.ProgramsEnabled());
  EXPECT_FALSE(ensure.EnsurePlayOn());
  EXPECT_FALSE(timers.IsRunning(timerid::kEnsurePlay));
  EXPECT_FALSE(adverts.AdvertsEnabled());
}

// Snapshots that are empty, cut short or not a play list: no crash, nothing made up, and a
// file that is not a play list is not written over. A list cut short still gives back the
// clips before the cut.
TEST_F(ProgramsFixture, RecoveryFromSnapshotsThatAreNotWhole) {
  QByteArray prl = HandWrittenHeader(2);
  prl += "\"00:03:00:00/music/one.mp3\"\r\n\"00:03:00:00/music/tw";
  struct Case {
    const char* what;
    QByteArray songs;
    QByteArray adverts;
    int clips;
  };
  const Case cases[] = {
      {"empty files", "", "", 0},
      {"not a play list", "\"just\" \"some\" \"quoted\" \"words\" and more text to pass thirty-one bytes", "junk", 0},
      {"cut short", prl, kEpl.left(kEpl.size() - 10), 1},
  };
  for (const Case& c : cases) {
    ProgramsStation s;
    Write(s.ensure.SongsSnapshotPath(), c.songs);
    Write(s.ensure.AdvertsSnapshotPath(), c.adverts);
    s.ensure.RecoverAfterRestart();
    ASSERT_GE(s.songs.Count(), c.clips) << c.what;
    if (c.clips > 0) {
      EXPECT_EQ(s.songs.At(0).path, "/music/one.mp3") << c.what;
    } else {
      EXPECT_EQ(s.songs.Count(), 0) << c.what;
    }
    EXPECT_EQ(s.ensure.EnsurePlayOn(), c.clips > 0) << c.what;
    EXPECT_EQ(s.adverts.List().Count(), 0) << c.what;
    EXPECT_FALSE(s.programs.ProgramsEnabled()) << c.what;
    if (c.clips == 0) {
      EXPECT_EQ(Bytes(s.ensure.SongsSnapshotPath()), c.songs) << c.what;
    }
  }
}

// After a recovery the advert list on air was read from the advert snapshot itself:
// switching "EP" off deletes that file, and switching on again must write it back, so the
// next crash still brings the adverts back.
TEST_F(ProgramsFixture, EnsurePlayOffAndOnAfterARecoveryKeepsTheAdvertSnapshot) {
  ASSERT_TRUE(QFile::copy(WritePrl("songs.prl", {"one", "two"}), ensure.SongsSnapshotPath()));
  Write(ensure.AdvertsSnapshotPath(), kEpl);
  ensure.RecoverAfterRestart();
  ASSERT_TRUE(ensure.EnsurePlayOn());
  ASSERT_EQ(adverts.List().Count(), 1);

  ensure.SetEnsurePlay(false);
  EXPECT_FALSE(Exists(ensure.AdvertsSnapshotPath()));
  ensure.SetEnsurePlay(true);
  EXPECT_EQ(Bytes(ensure.AdvertsSnapshotPath()), kEpl);

  ProgramsStation next;
  for (const QString& p : {ensure.SongsSnapshotPath(), ensure.AdvertsSnapshotPath()})
    ASSERT_TRUE(QFile::copy(p, next.driveC + p.mid(driveC.size())));
  next.ensure.RecoverAfterRestart();
  EXPECT_EQ(next.adverts.List().Count(), 1);
  EXPECT_TRUE(next.adverts.AdvertsEnabled());
}

// While "EP" is on, the songs snapshot follows the list on air: a day program that
// replaces it and an advert block that goes into it are both what a crash brings back.
TEST_F(ProgramsFixture, TheSongsSnapshotFollowsTheListOnAir) {
  const QString epl = startFolder + "day.epl";
  Write(epl, kEpl);
  ASSERT_EQ(adverts.LoadAdvertList(epl), 1);
  adverts.SetAdvertsEnabled(true);
  WriteTable({{WritePrl("show.prl", {"show one", "show two"}), "10:00", "0"}});
  programs.SetProgramsEnabled(true);
  FillSongs({"old one", "old two"});
  ensure.SetEnsurePlay(true);

  const auto snapshotPaths = [this] {
    PrlPlayList copy;
    QStringList paths;
    if (prl::LoadPrl(ensure.SongsSnapshotPath(), copy) != 0) return paths;
    for (const PrlClip& c : copy.clips) paths << c.path;
    return paths;
  };
  const auto songPaths = [this] {
    QStringList paths;
    for (const ClipEntry& e : songs.Model().Rows()) paths << e.path;
    return paths;
  };
  struct Case {
    const char* what;
    QTime at;
    int timer;
  };
  const Case cases[] = {
      {"an advert block put in", {7, 58}, timerid::kAdvertCheck},
      {"a day program's list", {9, 57}, timerid::kProgramCheck},
  };
  for (const Case& c : cases) {
    const QStringList before = songPaths();
    clock.Set(QDateTime(QDate(2024, 3, 1), c.at));
    if (c.timer == timerid::kAdvertCheck)
      adverts.OnTimer(c.timer);
    else
      timers.Fire(c.timer);
    ASSERT_NE(songPaths(), before) << c.what;
    EXPECT_EQ(snapshotPaths(), songPaths()) << c.what;
  }
  // Off, nothing is written any more.
  ensure.SetEnsurePlay(false);
  WriteTable({{WritePrl("late.prl", {"late"}), "12:00", "0"}});
  programs.SetProgramsEnabled(true);
  TickAt(11, 57, 0);
  EXPECT_EQ(SongTitles(), QStringList{"late"});
  EXPECT_FALSE(Exists(ensure.SongsSnapshotPath()));
}

// Killed within a block's lead minute after the block went in: the songs list that comes
// back holds it, and the advert check of that same minute must not put it in (and play it)
// a second time. A list written before the minute began cannot hold that minute's block,
// and one that does not hold it gets it.
TEST_F(ProgramsFixture, ABlockInTheRecoveredListIsNotPutInTwice) {
  const QByteArray epl = kEpl + "\"08:00   LOGO2-2   SECOND SPOT\"\r\n";
  struct Case {
    const char* what;
    bool blockWentIn;     // before the kill
    bool writtenEarlier;  // the songs snapshot is older than the lead minute
    int runs;             // of the block in the songs list after the check
  };
  const Case cases[] = {
      {"killed after the block went in", true, false, 1},
      {"killed before the block went in", false, false, 1},
      {"a list from before the lead minute", true, true, 2},
  };
  for (const Case& c : cases) {
    ProgramsStation first;
    Write(first.startFolder + "day.epl", epl);
    ASSERT_EQ(first.adverts.LoadAdvertList(first.startFolder + "day.epl"), 2);
    first.adverts.SetAdvertsEnabled(true);
    first.FillSongs({"one", "two", "three"});
    first.ensure.SetEnsurePlay(true);
    first.clock.Set(QDateTime(QDate(2024, 3, 1), QTime(7, 58, 0)));
    if (c.blockWentIn) first.adverts.OnTimer(timerid::kAdvertCheck);
    QStringList spotPaths;
    for (int row = 0; row < first.adverts.List().Count(); ++row) spotPaths << first.adverts.List().At(row).clipPath;

    ProgramsStation next;
    for (const QString& p : {first.ensure.SongsSnapshotPath(), first.ensure.AdvertsSnapshotPath()})
      ASSERT_TRUE(QFile::copy(p, next.driveC + p.mid(first.driveC.size()))) << c.what;
    const QDateTime restart(QDate(2024, 3, 1), QTime(7, 58, 30));
    if (c.writtenEarlier) {
      QFile f(next.ensure.SongsSnapshotPath());
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(restart.addSecs(-31), QFileDevice::FileModificationTime));
    }
    next.clock.Set(restart);
    next.ensure.RecoverAfterRestart();
    next.adverts.OnTimer(timerid::kAdvertCheck);

    int runs = 0;
    for (int row = 0; row + 1 < next.songs.Count(); ++row) {
      if (next.songs.At(row).path == spotPaths[0] && next.songs.At(row + 1).path == spotPaths[1]) ++runs;
    }
    EXPECT_EQ(runs, c.runs) << c.what;
  }
}

// A clip of the list going on air is written at once: the snapshot starts at it and runs
// round the list, so after a crash a moment later it is the current row and the station
// goes on with the one after it, instead of airing again from the top a spot that has
// aired. The list's own order is kept, as a loop.
TEST_F(ProgramsFixture, TheSongsSnapshotStartsAtTheClipOnAir) {
  Write(startFolder + "day.epl", kEpl + "\"08:00   LOGO1-2   SECOND SPOT\"\r\n\"08:00   LOGO1-3   THIRD SPOT\"\r\n");
  ASSERT_EQ(adverts.LoadAdvertList(startFolder + "day.epl"), 3);
  adverts.SetAdvertsEnabled(true);
  FillSongs({"one", "two", "three"});
  songs.SelectItem(1);
  ensure.SetEnsurePlay(true);
  clock.Set(QDateTime(QDate(2024, 3, 1), QTime(7, 58, 0)));
  adverts.OnTimer(timerid::kAdvertCheck);
  QStringList list;
  for (const ClipEntry& e : songs.Model().Rows()) list << e.path;
  ASSERT_EQ(list.size(), 6);
  ASSERT_TRUE(IsAdvertTitle(songs.At(1).title));  // one, three spots, two, three

  const auto rotated = [&list](int first) { return list.mid(first) + list.mid(0, first); };
  struct Case {
    const char* what;
    int rowOnAir;
  };
  const Case cases[] = {
      {"the first spot", 1},
      {"the last spot", 3},
      {"a song", 4},
      {"the last row", 5},
  };
  for (const Case& c : cases) {
    const ClipEntry& row = songs.At(c.rowOnAir);
    const int deck = c.rowOnAir % 2 + 1;
    songs.Model().SetDeckClip(deck, row.id, row.path);
    songs.Model().SetDeckOnAir(deck, true, row.path);
    const QStringList want = rotated(c.rowOnAir);
    // In the same turn of the event loop, not a second later.
    QCoreApplication::processEvents();
    EXPECT_EQ(PrlPaths(ensure.SongsSnapshotPath()), want) << c.what;
    songs.Model().SetDeckOnAir(deck, false, row.path);
  }

  // Killed with the second spot on air: started again, the list is the same loop from that
  // spot, the block (in its lead minute still, and now round the list's end) does not go
  // in again, and the next load takes the third spot.
  const ClipEntry& spot = songs.At(2);
  songs.Model().SetDeckClip(1, spot.id, spot.path);
  songs.Model().SetDeckOnAir(1, true, spot.path);
  QCoreApplication::processEvents();
  ProgramsStation next;
  for (const QString& p : {ensure.SongsSnapshotPath(), ensure.AdvertsSnapshotPath()})
    ASSERT_TRUE(QFile::copy(p, next.driveC + p.mid(driveC.size())));
  next.clock.Set(QDateTime(QDate(2024, 3, 1), QTime(7, 58, 30)));
  next.ensure.RecoverAfterRestart();
  next.adverts.OnTimer(timerid::kAdvertCheck);
  QStringList back;
  for (const ClipEntry& e : next.songs.Model().Rows()) back << e.path;
  EXPECT_EQ(back, rotated(2));
  next.feed.LoadNextIntoPlayer();
  EXPECT_EQ(next.decks.ClipPath(1), list[3]);
}

// The operator's edits reach the snapshot too, but at most once a second: a burst of them
// is one write.
TEST_F(ProgramsFixture, TheSongsSnapshotFollowsTheOperatorsEdits) {
  FillSongs({"one", "two", "three", "four"});
  ensure.SetEnsurePlay(true);
  // Duration and path of each clip, in the list and in the snapshot.
  const auto songPaths = [this] {
    QStringList clips;
    for (const ClipEntry& e : songs.Model().Rows())
      clips << (e.duration.isEmpty() ? QStringLiteral("00:00:00:00") : e.duration) + e.path;
    return clips;
  };
  const auto snapshotClips = [this] {
    PrlPlayList copy;
    QStringList clips;
    if (prl::LoadPrl(ensure.SongsSnapshotPath(), copy) == 0)
      for (const PrlClip& c : copy.clips) clips << c.duration + c.path;
    return clips;
  };
  struct Case {
    const char* what;
    std::function<void()> edit;
  };
  const Case cases[] = {
      {"clips added", [this] { songs.Model().Insert(2, {MakeClipEntry("/music/new.mp3")}); }},
      {"a clip removed", [this] { songs.Model().Remove(0); }},
      {"the list shuffled", [this] { ShuffleSilently(songs, rand); }},
      {"another play list loaded", [this] { loader.ReplaceWithPrl(WritePrl("other.prl", {"x", "y"})); }},
      {"a duration measured", [this] { songs.Model().SetDuration(0, "00:01:02:03"); }},
  };
  for (const Case& c : cases) {
    c.edit();
    EXPECT_TRUE(WaitFor([&] { return snapshotClips() == songPaths(); })) << c.what;
  }

  // A burst: the file is written once, about a second after the first edit.
  const QDateTime written = QFileInfo(ensure.SongsSnapshotPath()).lastModified();
  QThread::msleep(20);
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < 20; ++i) songs.Model().Insert(0, {MakeClipEntry(QStringLiteral("/music/burst%1.mp3").arg(i))});
  QCoreApplication::processEvents();
  EXPECT_EQ(QFileInfo(ensure.SongsSnapshotPath()).lastModified(), written) << "written before the second was up";
  EXPECT_TRUE(WaitFor([&] { return snapshotClips() == songPaths(); }));
  EXPECT_GE(t.elapsed(), 900);

  // Off: edits write nothing.
  ensure.SetEnsurePlay(false);
  songs.Model().Remove(0);
  QThread::msleep(50);
  QCoreApplication::processEvents();
  EXPECT_FALSE(Exists(ensure.SongsSnapshotPath()));
}

// Advert rows come back from the snapshot with their "* " titles, which the mix styles and
// the mix watch go by; the file stays a play list every reader takes as before.
TEST_F(ProgramsFixture, RecoveredAdvertRowsKeepTheirMark) {
  Write(startFolder + "day.epl",
        kEpl + "\"08:00   LOGO1-2   TYRES, \"FAST\" FIT 100%22\"\r\n\"08:00   LOGO1-3   NEWS * 2\"\r\n");
  ASSERT_EQ(adverts.LoadAdvertList(startFolder + "day.epl"), 3);
  FillSongs({"one", "two"});
  ensure.SetEnsurePlay(true);
  clock.Set(QDateTime(QDate(2024, 3, 1), QTime(7, 58, 0)));
  adverts.SetAdvertsEnabled(true);
  adverts.OnTimer(timerid::kAdvertCheck);
  QStringList titles, paths;
  for (const ClipEntry& e : songs.Model().Rows()) titles << e.title, paths << e.path;
  ASSERT_EQ(titles.filter(QRegularExpression("^\\* 08:00 ")).size(), 3);

  EXPECT_EQ(PrlPaths(ensure.SongsSnapshotPath()), paths) << "not a play list as before";
  ProgramsStation next;
  ASSERT_TRUE(QFile::copy(ensure.SongsSnapshotPath(), next.ensure.SongsSnapshotPath()));
  next.ensure.RecoverAfterRestart();
  QStringList back;
  for (const ClipEntry& e : next.songs.Model().Rows()) back << e.title;
  EXPECT_EQ(back, titles);
  // And written again from the recovered list, the marks stay for the next restart.
  ProgramsStation third;
  ASSERT_TRUE(QFile::copy(next.ensure.SongsSnapshotPath(), third.ensure.SongsSnapshotPath()));
  third.ensure.RecoverAfterRestart();
  back.clear();
  for (const ClipEntry& e : third.songs.Model().Rows()) back << e.title;
  EXPECT_EQ(back, titles);
}

// The advert copy and the programs marker follow the operator's edits while "EP" is on,
// so a crash brings back the lists as they were, not as they were read.
TEST_F(ProgramsFixture, TheAdvertAndProgramsSnapshotsFollowTheEdits) {
  const QByteArray epl = kEpl + "\"09:00   LOGO1-2   SECOND SPOT\"\r\n";
  Write(startFolder + "day.epl", epl);
  Write(startFolder + "other.epl", kEpl);
  WriteTable({{WritePrl("a.prl", {"a"}), "10:00", "0"}, {WritePrl("b.prl", {"b"}), "11:00", "0"}});
  struct Case {
    const char* what;
    std::function<void(ProgramsStation&)> edit;
    QStringList spots;     // the block times of the advert list after a recovery
    QStringList programs;  // the programs list's times after a recovery
  };
  const Case cases[] = {
      {"nothing edited", [](ProgramsStation&) {}, {"08:00", "09:00"}, {"11:00", "10:00"}},
      {"a spot removed",
       [](ProgramsStation& s) {
         s.adverts.List().SelectRow(0);
         s.adverts.RemoveAd();
       },
       {"09:00"},
       {"11:00", "10:00"}},
      {"the advert list cleared", [](ProgramsStation& s) { s.adverts.Clear(); }, {}, {"11:00", "10:00"}},
      {"another advert list loaded",
       [](ProgramsStation& s) { s.adverts.LoadAdvertList(s.startFolder + "other.epl"); },
       {"08:00"},
       {"11:00", "10:00"}},
      {"a program fired", [](ProgramsStation& s) { s.TickAt(9, 57, 0); }, {"08:00", "09:00"}, {"11:00"}},
      {"the programs cleared", [](ProgramsStation& s) { s.programs.ClearPrograms(); }, {"08:00", "09:00"}, {}},
      {"programs switched off",
       [](ProgramsStation& s) { s.programs.SetProgramsEnabled(false); },
       {"08:00", "09:00"},
       {}},
  };
  for (const Case& c : cases) {
    ProgramsStation first;
    for (const char* name : {"day.epl", "other.epl", "a.prl", "b.prl"})
      ASSERT_TRUE(QFile::copy(startFolder + name, first.startFolder + name));
    first.WriteTable({{first.startFolder + "a.prl", "10:00", "0"}, {first.startFolder + "b.prl", "11:00", "0"}});
    ASSERT_EQ(first.adverts.LoadAdvertList(first.startFolder + "day.epl"), 2);
    first.programs.SetProgramsEnabled(true);
    first.FillSongs({"one"});
    first.ensure.SetEnsurePlay(true);
    c.edit(first);
    // The writes come within a second or so of the edit.
    RunFor(1300);

    ProgramsStation next;
    for (const QString& p : {first.ensure.SongsSnapshotPath(), first.ensure.AdvertsSnapshotPath(),
                             first.ensure.ProgramsMarkerPath()}) {
      if (QFile::exists(p)) {
        ASSERT_TRUE(QFile::copy(p, next.driveC + p.mid(first.driveC.size()))) << c.what;
      }
    }
    // The table is the file as it was: only the marker can say what was on air.
    next.WriteTable({{first.startFolder + "a.prl", "10:00", "0"}, {first.startFolder + "b.prl", "11:00", "0"}});
    next.clock.Set(QDateTime(QDate(2024, 3, 1), QTime(9, 58, 0)));
    next.ensure.RecoverAfterRestart();
    QStringList spots;
    for (int row = 0; row < next.adverts.List().Count(); ++row) spots << next.adverts.List().At(row).blockTime;
    EXPECT_EQ(spots, c.spots) << c.what;
    EXPECT_EQ(next.adverts.AdvertsEnabled(), !c.spots.isEmpty()) << c.what;
    EXPECT_EQ(next.ProgramTimes(), c.programs) << c.what;
    EXPECT_EQ(next.programs.ProgramsEnabled(), !c.programs.isEmpty()) << c.what;
  }
}

}  // namespace
