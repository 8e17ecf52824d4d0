// The programs list and its check: the table read in, the "PRG" switch, programs that fire
// three minutes before their time round the clock, and lists that cannot be read.
#include "ProgramsFixture.h"
#include "songs/ListShuffler.h"

namespace {

TEST_F(ProgramsFixture, ThePrgSwitchLoadsTheTableAndSaysHowMany) {
  struct Case {
    int rows;
    const char* status;
    bool on;
  };
  const Case cases[] = {{1, "1 PROGRAM LOADED", true}, {3, "3 PROGRAMS LOADED", true}, {0, "0 programs found", false}};
  for (const Case& c : cases) {
    programs.SetProgramsEnabled(false);
    QList<std::array<QString, 3>> rows;
    for (int i = 0; i < c.rows; ++i)
      rows.append({QStringLiteral("/l%1.prl").arg(i), QStringLiteral("1%1:00").arg(i), "0"});
    if (c.rows > 0)
      WriteTable(rows);
    else
      QFile::remove(programs::ProgramsFilePath(startFolder));
    programs.SetProgramsEnabled(true);
    EXPECT_EQ(statuses.last(), c.status);
    EXPECT_EQ(programs.ProgramsEnabled(), c.on);
    EXPECT_EQ(timers.IsRunning(timerid::kProgramCheck), c.on);
  }
  EXPECT_TRUE(LogText().contains("\"ACC\",\"Programs Loaded\",\"3 PROGRAMS LOADED\""));
  EXPECT_TRUE(LogText().contains("\"ACC\",\"Programs Not Found\",\"\""));

  WriteTable({{"/a.prl", "10:00", "0"}});
  programs.SetProgramsEnabled(true);
  programs.SetProgramsEnabled(false);
  EXPECT_EQ(statuses.last(), "PROGRAMS UNLOADED");
  EXPECT_EQ(programs.List().Count(), 0);
  EXPECT_FALSE(timers.IsRunning(timerid::kProgramCheck));
}

// Each record goes in at the top; records without a path or a time never do.
TEST_F(ProgramsFixture, TheListShowsTheFileInReverseWithoutRecordsThatNameNothing) {
  WriteTable({{"/a.prl", "08:00", "0"}, {"", "09:00", "0"}, {"/c.prl", "", "0"}, {"/d.prl", "11:30", "1"}});
  ASSERT_EQ(programs.LoadProgramsTable(), 1);
  EXPECT_EQ(ProgramTimes(), (QStringList{"11:30", "08:00"}));
  EXPECT_EQ(programs.List().At(0).name, "SHOW 11:30");
  EXPECT_EQ(programs.List().At(0).shuffle, "1");
}

// The audit's table: a junk line of two values above the 10:00 show. The show is read and
// airs; the junk line is skipped and the log says so.
TEST_F(ProgramsFixture, AShortLineInTheTableIsSkippedAndTheShowStillAirs) {
  FillSongs({"old one"});
  const QString prl = WritePrl("morning.prl", {"first", "second"});
  WriteTable({{prl, "10:00", "0"}});
  const QString table = programs::ProgramsFilePath(startFolder);
  QFile f(table);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray show = f.readAll();
  f.close();
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("\"/lists/junk.prl\",\"0\"\r\n" + show);
  f.close();

  programs.SetProgramsEnabled(true);
  EXPECT_EQ(statuses.last(), "1 PROGRAM LOADED");
  EXPECT_EQ(ProgramTimes(), (QStringList{"10:00"}));
  EXPECT_TRUE(LogText().contains("\"ERR\",\"Program Lines Skipped: 1\",\"" + table + "\""));
  TickAt(9, 57, 0);
  EXPECT_EQ(SongTitles(), (QStringList{"first", "second"}));
}

TEST_F(ProgramsFixture, AProgramAtTenReplacesTheSongsListAtNineFiftySeven) {
  FillSongs({"old one", "old two"});
  const QString prl = WritePrl("morning.prl", {"first", "second", "third"});
  WriteTable({{prl, "10:00", "0"}, {"/other.prl", "12:00", "0"}});
  programs.SetProgramsEnabled(true);

  TickAt(9, 56, 59);
  EXPECT_EQ(SongTitles(), (QStringList{"old one", "old two"}));
  TickAt(9, 57, 0);
  EXPECT_EQ(SongTitles(), (QStringList{"first", "second", "third"}));
  EXPECT_EQ(decks.Calls("load "), (QStringList{"load 1 first"}));
  EXPECT_EQ(ProgramTimes(), (QStringList{"12:00"}));
  EXPECT_EQ(songs.SelectedRow(), 0);
  TickAt(9, 57, 1);
  EXPECT_EQ(decks.Calls("load ").size(), 1) << "a row fires once";
}

// Round the clock: midnight counts as 1440, and a program just after it is three minutes
// ahead of 23:58 as any other.
TEST_F(ProgramsFixture, ProgramsAroundMidnight) {
  struct Case {
    const char* time;
    QTime fires;
    QTime notYet;
  };
  const Case cases[] = {{"00:00", {23, 57}, {23, 56, 59}}, {"00:01", {23, 58}, {23, 57}}, {"00:30", {0, 27}, {0, 26}}};
  const QString prl = WritePrl("night.prl", {"night"});
  for (const Case& c : cases) {
    WriteTable({{prl, c.time, "0"}});
    programs.SetProgramsEnabled(true);
    TickAt(c.notYet.hour(), c.notYet.minute(), c.notYet.second());
    EXPECT_EQ(programs.List().Count(), 1) << c.time;
    TickAt(c.fires.hour(), c.fires.minute(), 0);
    EXPECT_EQ(programs.List().Count(), 0) << c.time;
  }
}

// The second row of one time moves up into the first's place and waits for the next tick.
TEST_F(ProgramsFixture, TwoRowsOfOneTimeFireOneTickApart) {
  const QString a = WritePrl("a.prl", {"a1"});
  const QString b = WritePrl("b.prl", {"b1"});
  WriteTable({{b, "10:00", "0"}, {a, "10:00", "0"}});  // read in reverse: a on top
  programs.SetProgramsEnabled(true);
  TickAt(9, 57, 0);
  EXPECT_EQ(SongTitles(), (QStringList{"a1"}));
  EXPECT_EQ(programs.List().Count(), 1);
  TickAt(9, 57, 1);
  EXPECT_EQ(SongTitles(), (QStringList{"b1"}));
  EXPECT_EQ(programs.List().Count(), 0);
}

// The program starts with its first clip however far down the view showed the old list:
// a view still scrolled as for that list must not choose a row further down the new one.
TEST_F(ProgramsFixture, AProgramStartsWithItsFirstClipWhereverTheViewWasScrolled) {
  struct Case {
    const char* name;
    void (*fire)(ProgramsStation&);
  };
  const Case cases[] = {
      {"the check at 09:57", [](ProgramsStation& s) { s.TickAt(9, 57, 0); }},
      {"the on-time planning", [](ProgramsStation& s) { ASSERT_TRUE(s.programs.FireProgram(0)); }},
      {"Load Program Now", [](ProgramsStation& s) {
         s.programs.NoteSelected(0);
         s.programs.LoadSelectedProgramNow();
       }}};
  for (const Case& c : cases) {
    songs.ClearSongsList();
    decks.calls.clear();
    FillSongs({"old 1", "old 2", "old 3", "old 4", "old 5", "old 6"});
    songs.SelectItem(4);
    // What the view shows at its top before it has laid out the new rows.
    songs.SetTopRowSource([] { return 3; });
    WriteTable({{WritePrl("morning.prl", {"first", "second", "third", "fourth", "fifth"}), "10:00", "0"}});
    programs.SetProgramsEnabled(true);
    c.fire(*this);
    EXPECT_EQ(decks.Calls("load "), (QStringList{"load 1 first"})) << c.name;
    EXPECT_EQ(songs.SelectedRow(), 0) << c.name;
  }
  songs.SetTopRowSource({});
}

TEST_F(ProgramsFixture, NothingFiresDuringACrossfade) {
  WriteTable({{WritePrl("a.prl", {"a1"}), "10:00", "0"}});
  programs.SetProgramsEnabled(true);
  mixing = true;
  TickAt(9, 57, 0);
  EXPECT_EQ(programs.List().Count(), 1);
  mixing = false;
  TickAt(9, 57, 1);
  EXPECT_EQ(programs.List().Count(), 0);
}

// A program whose list cannot be read, or holds no clip, does not take the list on air
// away: the songs list plays on, the row is gone, the free deck keeps what it has, and
// the log names the list. By the check at its time or by "Load Program Now".
TEST_F(ProgramsFixture, AProgramWhoseListCannotBeReadLeavesTheSongsListOnAir) {
  struct Case {
    const char* what;
    QString path;
    QByteArray bytes;  // written unless null
  };
  const Case cases[] = {
      {"missing", startFolder + "gone.prl", {}},
      {"empty", startFolder + "empty.prl", ""},
      {"no clip", startFolder + "bare.prl",
       "\"Tevro Play List - Version 2.0\"\r\n\"Date: \"\r\n\"Owner: \"\r\n\"Clips: 0\"\r\n"
       "\"Duration: 00:00:00:00\"\r\n\"Style: \"\r\n\"Description: \"\r\n\"Date to play: \"\r\n\"Time to play: \"\r\n"},
      {"a folder", startFolder + "Prglists", {}},
  };
  FillSongs({"on air", "next"});
  for (const bool byHand : {false, true}) {
    for (const Case& c : cases) {
      const std::string what = std::string(c.what) + (byHand ? ", by hand" : ", at its time");
      if (!c.bytes.isNull()) {
        QFile f(c.path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
      }
      WriteTable({{c.path, "10:00", "0"}});
      programs.SetProgramsEnabled(true);
      if (byHand) {
        programs.NoteSelected(0);
        programs.LoadSelectedProgramNow();
      } else {
        TickAt(9, 57, 0);
      }
      EXPECT_EQ(SongTitles(), (QStringList{"on air", "next"})) << what;
      EXPECT_EQ(programs.List().Count(), 0) << what;
      EXPECT_TRUE(decks.Calls("load ").isEmpty()) << what;
      EXPECT_TRUE(LogText().contains("\"ERR\",\"Program Play List Not Loaded\",\"" + c.path + "\""))
          << what << "\n"
          << LogText().toStdString();
    }
  }
}

// Shuffled silently from the shared generator: the same order the "S" shuffle's draws
// give, no status text, no log entry.
TEST_F(ProgramsFixture, AShuffledProgramIsLoadedInTheGeneratorsOrder) {
  QStringList clips;
  for (int i = 0; i < 12; ++i) clips << QStringLiteral("c%1").arg(i);
  WriteTable({{WritePrl("s.prl", clips), "10:00", "1"}});
  programs.SetProgramsEnabled(true);
  statuses.clear();
  TickAt(9, 57, 0);
  CrtRand fresh;
  QStringList expected;
  for (int from : ShuffleOrder(12, fresh)) expected << clips[from];
  EXPECT_EQ(SongTitles(), expected);
  EXPECT_NE(SongTitles(), clips);
  EXPECT_FALSE(statuses.contains("Ready - Play List Suffled"));
  EXPECT_FALSE(LogText().contains("Play List Suffle"));
}

TEST_F(ProgramsFixture, LoadProgramNowTakesTheSelectedRowAndFeedsADeckOnlyWithLoadNext) {
  WriteTable({{WritePrl("a.prl", {"a1"}), "10:00", "0"}, {WritePrl("b.prl", {"b1"}), "11:00", "0"}});
  programs.SetProgramsEnabled(true);
  programs.LoadSelectedProgramNow();
  EXPECT_EQ(programs.List().Count(), 2) << "nothing selected";
  loadNext = false;
  programs.NoteSelected(1);
  programs.LoadSelectedProgramNow();
  EXPECT_EQ(SongTitles(), (QStringList{"a1"}));
  EXPECT_TRUE(decks.Calls("load ").isEmpty());
  loadNext = true;
  programs.NoteSelected(0);
  programs.LoadSelectedProgramNow();
  EXPECT_EQ(decks.Calls("load "), (QStringList{"load 1 b1"}));
  EXPECT_EQ(programs.List().Count(), 0);
}

}  // namespace

// On time, the check leaves programs to the planning; a program it fires goes in as the
// check would have put it in, once.
TEST_F(ProgramsFixture, OnTimeTheCheckLeavesProgramsToThePlanning) {
  FillSongs({"old one", "old two"});
  const QString prl = WritePrl("morning.prl", {"first", "second", "third"});
  WriteTable({{prl, "10:00", "0"}, {"/other.prl", "12:00", "0"}});
  programs.SetProgramsEnabled(true);
  programs.SetOnTime(true);

  TickAt(9, 57, 0);
  EXPECT_EQ(SongTitles(), (QStringList{"old one", "old two"}));
  const int row = int(ProgramTimes().indexOf("10:00"));
  ASSERT_GE(row, 0) << "still listed";
  ASSERT_TRUE(programs.FireProgram(row));
  EXPECT_EQ(SongTitles(), (QStringList{"first", "second", "third"}));
  EXPECT_EQ(decks.Calls("load "), (QStringList{"load 1 first"}));
  EXPECT_EQ(ProgramTimes(), (QStringList{"12:00"}));
}
