// The Day Program Maker's lists: the file read in reverse, "+" with its questions, "-",
// "SAVE", "RE- LOAD", the header of a chosen play list and leaving with changes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "formats/PrlWriter.h"
#include "formats/ProgramsTable.h"
#include "platform/Clock.h"
#include "programs/DayProgramMaker.h"
#include "support/ScriptedDialogs.h"

namespace {

// Each test gets a fresh temporary folder, scripted dialogs and a clock that never moves, so every
// row a test adds is stamped with the same day.
class DayProgramMakerTest : public ::testing::Test {
 protected:
  // The members are built in declaration order, so dir exists before its path is read, and both
  // folder strings exist before maker takes them; startFolder ends in a slash because tests append
  // file names straight onto it.
  DayProgramMakerTest() : startFolder(dir.path() + u'/'), maker(dialogs, clock, startFolder, playListFolder) {
    QDir(dir.path()).mkpath("Prglists");
    // Any question a test has not queued an answer for is answered Yes, so tests only enqueue the
    // No or Cancel answers they are checking.
    dialogs.defaultAnswer = Dialogs::Answer::Yes;
  }

  // Fills the editor fields as an operator would and hands them to the maker; the defaults
  // describe a one-hour POP program, so most calls name only the list and the time.
  void Editors(const QString& playList, const QString& time, const QString& duration = "01:00:00:00",
               const QString& style = "POP") {
    ProgramEditors e;
    e.playList = playList;
    e.time = time;
    e.duration = duration;
    e.style = style;
    maker.SetEditors(e);
  }
  // One field from every row, in the order the maker shows them.
  QStringList Column(ProgramEntry::Field f) const {
    QStringList out;
    for (const ProgramEntry& e : maker.Rows().Rows()) out << e[f];
    return out;
  }
  // An unreadable or missing programs file comes back as empty bytes instead of failing the test
  // here.
  QByteArray FileBytes() const {
    QFile f(maker.ProgramsFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  QString startFolder;
  QString playListFolder;
  FixedClock clock{QDateTime(QDate(2024, 3, 9), QTime(12, 0))};
  ScriptedDialogs dialogs;
  DayProgramMaker maker;
};

// The file keeps the order rows were added (08:00 first, 10:00 last), while reading it back
// reverses that order, so the latest row shows first.
TEST_F(DayProgramMakerTest, SavedRowsComeBackInReverseOrder) {
  maker.Open();
  EXPECT_EQ(maker.Rows().Count(), 0);
  EXPECT_TRUE(dialogs.Texts().isEmpty()) << "a missing file says nothing at opening";
  for (const char* t : {"08:00", "09:00", "10:00"}) {
    Editors(QStringLiteral("/lists/%1.prl").arg(t), t);
    maker.AddProgram();
  }
  EXPECT_TRUE(maker.Modified());
  maker.SavePrograms();
  EXPECT_EQ(dialogs.Texts().last(), "Do you want to save the Programs List\n" + maker.ProgramsFilePath() + "?");
  EXPECT_FALSE(maker.Modified());
  EXPECT_TRUE(FileBytes().startsWith("\"/lists/08:00.prl\""));
  EXPECT_TRUE(FileBytes().endsWith("\"10:00\",\"1\"\r\n"));

  maker.ReloadPrograms();
  EXPECT_EQ(Column(ProgramEntry::kTimeToPlay), (QStringList{"10:00", "09:00", "08:00"}));
  // Every row carries the fixed clock's day in dd/MM/yyyy form.
  EXPECT_EQ(Column(ProgramEntry::kCreationDate), (QStringList{"09/03/2024", "09/03/2024", "09/03/2024"}));
}

// Lines that hold no whole program are never shown, but "SAVE" writes them back after the
// rows, as their text was: a show whose line someone mistyped by hand stays in the file to
// be mended, instead of going at the first save.
TEST_F(DayProgramMakerTest, LinesThatHoldNoProgramSurviveASave) {
  // A readable line holds ten quoted values; the first unread line below has nine, the second
  // leaves its last quote open.
  const QByteArray good = "\"/lists/a.prl\",\"\",\"\",\"\",\"\",\"A\",\"\",\"\",\"08:00\",\"0\"\r\n";
  struct Line {
    const char* what;
    QByteArray bytes;
    QString text;  // as a reader of the saved file sees it
  };
  const Line unread[] = {
      {"a value missing", "\"/lists/b.prl\",\"\",\"\",\"\",\"\",\"B\",\"\",\"09:00\",\"0\"",
       "\"/lists/b.prl\",\"\",\"\",\"\",\"\",\"B\",\"\",\"09:00\",\"0\""},
      {"a value never closed", "\"/lists/c.prl\",\"\",\"\",\"\",\"\",\"C\",\"\",\"\",\"10:00\",\"0",
       "\"/lists/c.prl\",\"\",\"\",\"\",\"\",\"C\",\"\",\"\",\"10:00\",\"0"},
      // The old code page: written back in the writers' UTF-8, so the rows around it are
      // not read as the old code page then.
      {"the old code page", "\"/lists/caf\xe9.prl\",\"11:00\"", QStringLiteral("\"/lists/caf\u00e9.prl\",\"11:00\"")},
  };
  // One good row followed by the three unreadable lines, each ended with CRLF as the maker writes
  // them.
  QByteArray file = good;
  for (const Line& l : unread) file += l.bytes + "\r\n";
  {
    QFile f(maker.ProgramsFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file);
  }
  maker.Open();
  // Only the good line becomes a row; the rest are held back unseen.
  ASSERT_EQ(maker.Rows().Count(), 1);
  Editors("/lists/d.prl", "12:00");
  maker.AddProgram();
  maker.SavePrograms();

  int skipped = 0;
  QStringList back;
  // ParsePrograms reports through the pointers how many lines it skipped and their text, so the
  // saved file can be checked from a reader's side: the good row and the added 12:00 row, plus
  // three kept lines.
  const QList<ProgramEntry> rows = programs::ParsePrograms(FileBytes(), &skipped, &back);
  EXPECT_EQ(rows.size(), 2);
  ASSERT_EQ(back.size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i], unread[i].text) << unread[i].what;
  // Saved twice, they are still there once each.
  maker.ReloadPrograms();
  maker.SavePrograms();
  programs::ParsePrograms(FileBytes(), &skipped);
  EXPECT_EQ(skipped, 3);
}

// The first try is answered No and leaves three rows; the second, taking the default Yes, drops
// the old 09:00 row and appends the new one at the end.
TEST_F(DayProgramMakerTest, AnExistingTimeIsReplacedByTheNewRowAtTheEnd) {
  for (const char* t : {"08:00", "09:00", "10:00"}) {
    Editors(QStringLiteral("/lists/%1.prl").arg(t), t);
    maker.AddProgram();
  }
  Editors("/lists/new.prl", "09:00");
  dialogs.answers.enqueue(Dialogs::Answer::No);
  maker.AddProgram();
  EXPECT_EQ(dialogs.Texts().last(),
            "The time '09:00' already exists\n\nDo you want to update it with the selected Play List?");
  EXPECT_EQ(maker.Rows().Count(), 3);
  maker.AddProgram();
  EXPECT_EQ(Column(ProgramEntry::kPlayList), (QStringList{"/lists/08:00.prl", "/lists/10:00.prl", "/lists/new.prl"}));
  EXPECT_EQ(maker.SlotMask().left(22), QString("0000000000000000111111"));
}

TEST_F(DayProgramMakerTest, TheQuestionsOfPlus) {
  struct Case {
    const char* what;
    QString playList, time, duration, style;
    Dialogs::Answer answer;
    QString shown;       // the last box
    QString styleAdded;  // empty when no row is added
  };
  // Each case starts from empty rows with one queued answer; an empty styleAdded means the
  // question stopped the row from being added.
  const Case cases[] = {
      {"no time", "/l/a.prl", "", "01:00:00:00", "POP", Dialogs::Answer::Yes,
       "Please Enter the 'Time' to play this play list", ""},
      {"unmeasured, No", "/l/a.prl", "10:00", "00:00:00:00", "POP", Dialogs::Answer::No,
       "Play List duration found '00:00:00:00'\n\nThe Play List will be loaded at the right time but you wont be\nable "
       "to monitor the reserved time at the program 'time-line'\n\nDo you want to add this Play List?",
       ""},
      {"no duration, Yes", "/l/a.prl", "10:00", "", "POP", Dialogs::Answer::Yes, "", "POP"},
      {"style from the name", "D:\\LISTS\\morning.prl", "10:00", "01:00:00:00", "", Dialogs::Answer::Yes, "",
       "MORNING"},
      {"style from a native name", "/srv/lists/Evening.prl", "10:00", "01:00:00:00", "", Dialogs::Answer::Yes, "",
       "EVENING"},
  };
  for (const Case& c : cases) {
    maker.Rows().Clear();
    dialogs.messages.clear();
    dialogs.answers.clear();
    dialogs.answers.enqueue(c.answer);
    Editors(c.playList, c.time, c.duration, c.style);
    maker.AddProgram();
    // Cases that add without a question leave shown empty and skip this check.
    if (!c.shown.isEmpty()) {
      EXPECT_EQ(dialogs.Texts().value(0), c.shown) << c.what;
    }
    EXPECT_EQ(maker.Rows().Count(), c.styleAdded.isEmpty() ? 0 : 1) << c.what;
    if (!c.styleAdded.isEmpty()) {
      EXPECT_EQ(maker.Rows().At(0)[ProgramEntry::kStyle], c.styleAdded) << c.what;
    }
  }
  // With no play list named, answering No to choosing one opens no file dialog and adds nothing.
  maker.Rows().Clear();
  Editors("", "10:00");
  dialogs.answers.clear();
  dialogs.answers.enqueue(Dialogs::Answer::No);
  maker.AddProgram();
  EXPECT_EQ(dialogs.Texts().last(), "Do you want to select a Play List now?");
  EXPECT_TRUE(dialogs.fileDialogs.isEmpty());
}

// SavePrl writes the header the maker reads back: the duration set here, the owner and description
// filled in by the writer.
TEST_F(DayProgramMakerTest, LoadReadsThePlayListHeader) {
  const QString prl = startFolder + "morning.prl";
  PrlSaveValues values;
  values.listDuration = "01:02:03:04";
  ASSERT_EQ(prl::SavePrl(prl, PrlWriterKind::MainSave, {{"00:03:00:00", "/m/a.mp3"}}, values), 0);
  dialogs.openFiles.enqueue({prl});
  maker.LoadPlayList();
  const ProgramEditors& e = maker.Editors();
  EXPECT_EQ(e.playList, prl);
  EXPECT_EQ(e.owner, "KORVO XA user");
  EXPECT_EQ(e.clips, "1");
  EXPECT_EQ(e.duration, "01:02:03:04");
  EXPECT_EQ(e.description, "Created By KORVO XA");
  // Loading a list also moves the maker's play list folder to that list's folder.
  EXPECT_EQ(playListFolder, startFolder);

  // A file without the play list header is refused, and the editors keep the list loaded before.
  const QString other = startFolder + "notes.prl";
  QFile f(other);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("this is not a play list, only some text");
  f.close();
  dialogs.openFiles.enqueue({other});
  maker.LoadPlayList();
  EXPECT_EQ(dialogs.Texts().last(), other + " is not a KORVO xa Play List");
  EXPECT_EQ(maker.Editors().playList, prl);
}

TEST_F(DayProgramMakerTest, RemoveClearReloadAndExit) {
  for (const char* t : {"08:00", "09:00", "10:00"}) {
    Editors(QStringLiteral("/l/%1.prl").arg(t), t);
    maker.AddProgram();
  }
  maker.SavePrograms();
  // Removing the last row leaves the selection past the end, so it goes back to row 0 and the next
  // removal takes 08:00, leaving 09:00.
  maker.SelectRow(2);
  maker.RemoveProgram();
  EXPECT_EQ(dialogs.Texts().last(),
            "'POP'\n'/l/10:00.prl'\n\nDo you want to remove this Play List from Programs List?");
  EXPECT_EQ(maker.SelectedRow(), 0) << "past the end: back to the top";
  maker.RemoveProgram();
  EXPECT_EQ(Column(ProgramEntry::kTimeToPlay), (QStringList{"09:00"}));

  // Declining either question keeps the edited state: close is refused and the reload keeps the
  // single row.
  dialogs.answers.enqueue(Dialogs::Answer::No);
  EXPECT_FALSE(maker.RequestClose());
  EXPECT_EQ(dialogs.Texts().last(), "Do you want to exit without saving changes?");
  dialogs.answers.enqueue(Dialogs::Answer::No);
  maker.ReloadPrograms();
  EXPECT_EQ(dialogs.Texts().last(), "Do you want to discard changes?");
  EXPECT_EQ(maker.Rows().Count(), 1);
  // With no answer queued, the default Yes discards the edits and reads the three saved rows back.
  maker.ReloadPrograms();
  EXPECT_EQ(maker.Rows().Count(), 3);
  EXPECT_FALSE(maker.Modified());
  EXPECT_TRUE(maker.RequestClose());

  // Clearing sets every character of the mask back to '0'.
  maker.ClearPrograms();
  EXPECT_EQ(maker.SlotMask(), QString(49, u'0'));
  QFile::remove(maker.ProgramsFilePath());
  dialogs.answers.enqueue(Dialogs::Answer::Yes);
  maker.ReloadPrograms();
  EXPECT_EQ(dialogs.Texts().last(), "No programs are defined yet");
}

// NewProgram resets the editors, while EditRow loads the added row back, and that row carries
// shuffle on although the helper never set it.
TEST_F(DayProgramMakerTest, DoubleClickAndTheStripSelect) {
  Editors("/l/a.prl", "10:30");
  maker.AddProgram();
  maker.NewProgram();
  EXPECT_EQ(maker.Editors().time, "00:00");
  EXPECT_FALSE(maker.Editors().shuffle);
  maker.EditRow(0);
  EXPECT_EQ(maker.Editors().playList, "/l/a.prl");
  EXPECT_EQ(maker.Editors().time, "10:30");
  EXPECT_TRUE(maker.Editors().shuffle);
  // An empty time selects no row (-1); a time held by a row selects that row.
  maker.SelectRowOfTime("");
  EXPECT_EQ(maker.SelectedRow(), -1);
  maker.SelectRowOfTime("10:30");
  EXPECT_EQ(maker.SelectedRow(), 0);
}

}  // namespace
