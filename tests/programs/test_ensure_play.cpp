// Ensure play: the snapshot taken when "EP" goes on, the files deleted when it goes off,
// and the recovery at start-up in its order, with files that are missing, empty or not
// what they should be.
#include "ProgramsFixture.h"
#include "formats/PrlReader.h"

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

}  // namespace
