// The list tools that talk to the operator: clear, save, search, favourites, rename.
#include "PlaylistFixture.h"
#include "formats/PrlReader.h"
#include "songs/ClipRenamer.h"
#include "songs/Favourites.h"
#include "songs/ListSearch.h"
#include "songs/PlayListTools.h"
#include "songs/PlayerFeed.h"
#include "songs/RememberedFolders.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

using State = PlayerState;

// Fixture wiring feed, search, tools and favourites to the same list, decks, dialogs and log.
// focusMoves counts the search's focus callback and releases counts the tools' release callback.
class ToolsTest : public PlaylistFixture {
 protected:
  // tools receives folders, which is declared before tools and so is already constructed when
  // tools is built.
  ToolsTest()
      : feed(list, decks, log, StatusSink()),
        search(list, feed, dialogs, StatusSink(), [this] { ++focusMoves; }),
        tools(list, dialogs, log, folders, StatusSink(), [this] { ++releases; }),
        favourites(list, decks, dialogs, Folder(), &log) {}

  PlayerFeed feed;
  ListSearch search;
  RememberedFolders folders;
  PlayListTools tools;
  Favourites favourites;
  int focusMoves = 0;
  int releases = 0;
};

TEST_F(ToolsTest, ClearAsksAndNoKeepsTheList) {
  // An empty list returns -1 with "Nothing to delete".
  EXPECT_EQ(tools.ClearPlayList(), -1);
  EXPECT_EQ(LastStatus(), "Nothing to delete");
  Fill(3);
  // Scripted answers are consumed one per question, in order: the first No keeps the list, the
  // next Yes clears it.
  Answers({Dialogs::Answer::No, Dialogs::Answer::Yes});
  EXPECT_EQ(tools.ClearPlayList(), -1);
  EXPECT_EQ(list.Count(), 3);
  // The clear question offers No as its default button.
  EXPECT_EQ(dialogs.messages.last().defaultButton, Dialogs::Answer::No);
  EXPECT_EQ(tools.ClearPlayList(), 0);
  EXPECT_EQ(list.Count(), 0);
  // A confirmed clear calls the release callback once, sets status Ready and logs an ACC line.
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(LastStatus(), "Ready");
  EXPECT_TRUE(LogText().contains("\"ACC\",\"Play List Clear\""));
}

TEST_F(ToolsTest, SaveWritesTheListAndReadsBack) {
  // Saving an empty list returns -1 and shows "Play List is empty".
  EXPECT_EQ(tools.SavePlayList(), -1);
  EXPECT_EQ(dialogs.messages.last().text, "Play List is empty");
  Fill(2);
  model.SetDuration(0, "00:03:00:00");
  list.SetListDuration("00:06:00:00");
  // The save dialog yields "saved" with no extension, and the file is written as "saved.prl".
  dialogs.saveFiles.enqueue(Folder() + "saved");
  EXPECT_EQ(tools.SavePlayList(), 0);
  PrlPlayList back;
  ASSERT_EQ(prl::LoadPrl(Folder() + "saved.prl", back), 0);
  ASSERT_EQ(back.clips.size(), 2);
  EXPECT_EQ(back.clips[0], (PrlClip{"00:03:00:00", "/music/clip0.mp3"}));
  // Clip 1 had no duration set, so it is written as zeros. The header takes the list duration, and
  // the save folder is remembered.
  EXPECT_EQ(back.clips[1], (PrlClip{"00:00:00:00", "/music/clip1.mp3"}));
  EXPECT_EQ(back.header.Value(PrlField::Duration), "00:06:00:00");
  EXPECT_EQ(folders.playListFolder, Folder());
  EXPECT_TRUE(LogText().contains("\"Play List Saved\",\"" + Folder() + "saved.prl\""));

  // A path in a folder that does not exist returns -1. The error message shows that path
  // unchanged, since it already ends in ".prl".
  dialogs.saveFiles.enqueue(Folder() + "no/such/folder/x.prl");
  EXPECT_EQ(tools.SavePlayList(), -1);
  EXPECT_EQ(dialogs.messages.last().title, "KORVO couldn't create out file");
  EXPECT_EQ(dialogs.messages.last().text, Folder() + "no/such/folder/x.prl");
}

// A play list value cannot hold a line break: such clips are left out of the file, the
// header counts what is written, and the operator and the play log are told which. A
// double quote in a name is kept.
TEST_F(ToolsTest, SaveLeavesOutClipsWithLineBreaksAndSaysWhich) {
  // Five clips: a double quote in one name, a line feed in the fourth and a carriage return in the
  // fifth.
  model.Insert(0, {MakeClipEntry("/music/a.mp3"), MakeClipEntry("/music/12\" Mix.mp3"), MakeClipEntry("/music/b.mp3"),
                   MakeClipEntry("/music/two\nlines.mp3"), MakeClipEntry("/music/cr\r.mp3")});
  dialogs.saveFiles.enqueue(Folder() + "q.prl");
  EXPECT_EQ(tools.SavePlayList(), 0);

  PrlPlayList back;
  ASSERT_EQ(prl::LoadPrl(Folder() + "q.prl", back), 0);
  // The header counts the three clips written, not the five in the list.
  EXPECT_EQ(back.header.Value(PrlField::Clips), "3");
  EXPECT_EQ(back.clips, (QList<PrlClip>{{"00:00:00:00", "/music/a.mp3"},
                                        {"00:00:00:00", "/music/12\" Mix.mp3"},
                                        {"00:00:00:00", "/music/b.mp3"}}));

  // Exactly one message: a warning whose text ends with the two left-out paths, one per line.
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages[0].icon, Dialogs::Icon::Warning);
  EXPECT_TRUE(dialogs.messages[0].text.endsWith("line break:\n/music/two\nlines.mp3\n/music/cr\r.mp3"))
      << qPrintable(dialogs.messages[0].text);
  const QString path = Folder() + "q.prl";
  // Exact equality: a saved line for the file, then an ERR line with the number left out, each
  // field quoted and each line ending in CRLF.
  EXPECT_EQ(LogText(), "\"01/03/2024\",\"10:00:00\",\"ACC\",\"Play List Saved\",\"" + path + "\"\r\n" +
                           "\"01/03/2024\",\"10:00:00\",\"ERR\",\"Clips Not Saved: 2\",\"" + path + "\"\r\n");

  // Nothing to tell when every clip could be written.
  model.Clear();
  // With no line breaks in any path, the message count stays at 1, so no new warning appears and
  // no ERR line follows the save.
  Fill(2);
  dialogs.saveFiles.enqueue(Folder() + "plain.prl");
  EXPECT_EQ(tools.SavePlayList(), 0);
  EXPECT_EQ(dialogs.messages.size(), 1);
  EXPECT_FALSE(LogText().contains("plain.prl\"\r\n\"01/03/2024\",\"10:00:00\",\"ERR\""));
}

// The path search ignores case: "/Music/ROCK/One" and "/music/Rock/Three" match and pop does not.
// Each prompt shows the path lowercased, and a No on each match ends with the not-found status and
// no load.
TEST_F(ToolsTest, FindInPathsIgnoresCaseAndNoAtEveryMatchEndsNotFound) {
  model.Insert(0, {MakeClipEntry("/Music/ROCK/One.mp3"), MakeClipEntry("/music/pop/Two.mp3"),
                   MakeClipEntry("/music/Rock/Three.mp3")});
  Answers({Dialogs::Answer::No, Dialogs::Answer::No});
  search.SearchPlayList(ListSearch::kPaths, "rock");
  ASSERT_EQ(dialogs.messages.size(), 2);
  EXPECT_EQ(dialogs.messages[0].text, "Load /music/rock/one.mp3?");
  EXPECT_EQ(dialogs.messages[1].text, "Load /music/rock/three.mp3?");
  EXPECT_EQ(dialogs.messages[0].buttons, Dialogs::Buttons::YesNoCancel);
  EXPECT_EQ(LastStatus(), "File not found in play list, check the spelling and retry");
  EXPECT_TRUE(decks.Calls("load ").isEmpty());

  // Titles only for Find 1: the folder name "rock" is not searched.
  dialogs.messages.clear();
  // Find 1 searches titles only, and One, Two and Three do not contain "rock", so no question is
  // asked.
  search.SearchPlayList(ListSearch::kTitles, "rock");
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ToolsTest, FindAcceptedLoadsThatClipCancelStops) {
  Fill(5);
  // Titles clip0 to clip4 all match "CLIP". No skips clip0, and Yes loads clip1, selects row 1 and
  // moves the focus once.
  Answers({Dialogs::Answer::No, Dialogs::Answer::Yes});
  search.SearchPlayList(ListSearch::kTitles, "CLIP");
  EXPECT_EQ(decks.Calls("load "), QStringList({"load 1 clip1"}));
  EXPECT_EQ(list.SelectedRow(), 1);
  EXPECT_EQ(focusMoves, 1);

  statuses.clear();
  Answers({Dialogs::Answer::Cancel});
  // Cancel ends the search and reports no status.
  search.SearchPlayList(ListSearch::kTitles, "clip");
  EXPECT_TRUE(statuses.isEmpty());

  // An empty word and an empty list each get their own status.
  search.SearchPlayList(ListSearch::kTitles, "");
  EXPECT_EQ(LastStatus(), "Type a word to search");
  model.Clear();
  search.SearchPlayList(ListSearch::kTitles, "x");
  EXPECT_EQ(LastStatus(), "Play List is empty");
}

// Deck 1 plays clip1 with its duration set. Each add takes Yes, then Ok on the confirmation. Two
// adds append two identical lines, while the header's Clips stays "1".
TEST_F(ToolsTest, FavouriteAddedTwiceGivesTwoLinesUnderAOneClipHeader) {
  Fill(3);
  model.SetDuration(1, "00:04:00:00");
  decks.deck[1].state = State::Playing;
  decks.deck[1].title = "clip1";
  Answers({Dialogs::Answer::Yes, Dialogs::Answer::Ok, Dialogs::Answer::Yes, Dialogs::Answer::Ok});
  EXPECT_EQ(favourites.AddToFavourites(), 0);
  EXPECT_EQ(favourites.AddToFavourites(), 0);
  EXPECT_EQ(dialogs.messages[0].text, "Do you want to add 'clip1' to favorites?");
  EXPECT_EQ(dialogs.messages[1].text, "'/music/clip1.mp3' added to favorits");

  PrlPlayList fav;
  ASSERT_EQ(prl::LoadPrl(Folder() + "favorits.prl", fav), 0);
  EXPECT_EQ(fav.header.Value(PrlField::Clips), "1");
  EXPECT_EQ(fav.clips, (QList<PrlClip>{{"00:04:00:00", "/music/clip1.mp3"}, {"00:04:00:00", "/music/clip1.mp3"}}));
}

// A path holding a line feed is refused with a warning. An ERR line naming the favourites file is
// logged, and the file is never created.
TEST_F(ToolsTest, FavouriteWithALineBreakInItsPathIsRefusedAndLogged) {
  model.Insert(0, {MakeClipEntry("/music/12\nMix.mp3")});
  decks.deck[2].state = State::Playing;
  decks.deck[2].title = "12\nMix";
  Answers({Dialogs::Answer::Yes});
  EXPECT_EQ(favourites.AddToFavourites(), -1);
  ASSERT_EQ(dialogs.messages.size(), 2);
  EXPECT_EQ(dialogs.messages[1].text, "'/music/12\nMix.mp3' can't be added to favorits, its path holds a line break");
  EXPECT_EQ(dialogs.messages[1].icon, Dialogs::Icon::Warning);
  EXPECT_EQ(LogText(),
            "\"01/03/2024\",\"10:00:00\",\"ERR\",\"Clip Not Added to Favorits\",\"" + Folder() + "favorits.prl\"\r\n");
  EXPECT_FALSE(QFileInfo::exists(Folder() + "favorits.prl"));
}

TEST_F(ToolsTest, FavouriteNeedsAClipOnAirAndAYes) {
  Fill(3);
  // No deck playing returns -1 before any question.
  EXPECT_EQ(favourites.AddToFavourites(), -1);  // nothing playing
  decks.deck[1].state = State::Playing;
  decks.deck[1].title = "clip0";
  decks.deck[2].state = State::Playing;
  // With both decks playing, the question names deck 2's clip, and No returns -1 without writing a
  // file.
  decks.deck[2].title = "clip2";  // both playing: Player 2's clip
  Answers({Dialogs::Answer::No});
  EXPECT_EQ(favourites.AddToFavourites(), -1);
  EXPECT_EQ(dialogs.messages[0].text, "Do you want to add 'clip2' to favorites?");
  EXPECT_FALSE(QFileInfo::exists(Folder() + "favorits.prl"));
}

class RenameTest : public PlaylistFixture {
 protected:
  // Records the folder and name it was asked about and returns the preset answer; nullopt acts as
  // a cancel.
  struct FakePrompt final : RenamePrompt {
    std::optional<QString> AskNewName(const QString& f, const QString& n) override {
      folder = f;
      name = n;
      return answer;
    }
    std::optional<QString> answer;
    QString folder, name;
  };

  RenameTest() : renamer(list, decks, prompt, StatusSink()) {
    clipFolder = Folder() + "clips/";
    QDir().mkpath(clipFolder);
    for (const char* n : {"Old Song.mp3", "Taken.mp3", "Other.mp3"}) {
      QFile f(clipFolder + n);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      // Each file holds its own name as content, so a later read can tell whether Taken.mp3 was
      // overwritten.
      f.write(n);
    }
    model.Insert(0, {MakeClipEntry(clipFolder + "Other.mp3"), MakeClipEntry(clipFolder + "Old Song.mp3")});
    // Row 1, Old Song, is the clip being renamed.
    list.SelectItem(1);
  }

  QString clipFolder;
  FakePrompt prompt;
  ClipRenamer renamer;
};

// Only deck 2 holds Old Song, so only it is paused and reset. The prompt gets the folder with its
// trailing slash and the name without ".mp3", and ".mp3" is added back to the answer.
TEST_F(RenameTest, RenameMovesTheFileAndUpdatesTheRowAfterStoppingItsDeck) {
  decks.deck[2].title = "Old Song";
  decks.deck[1].title = "Other";
  prompt.answer = "New Song";
  EXPECT_EQ(renamer.RenameClipFile(), 0);
  EXPECT_EQ(prompt.folder, clipFolder);
  EXPECT_EQ(prompt.name, "Old Song");
  EXPECT_EQ(decks.calls, QStringList({"pause 2", "reset 2"}));
  EXPECT_EQ(model.At(1).title, "New Song");
  EXPECT_EQ(model.At(1).path, clipFolder + "New Song.mp3");
  EXPECT_TRUE(QFileInfo::exists(clipFolder + "New Song.mp3"));
  EXPECT_FALSE(QFileInfo::exists(clipFolder + "Old Song.mp3"));
  EXPECT_EQ(LastStatus(), "File Renamed");
}

TEST_F(RenameTest, FailedOrCancelledRenameLeavesFilesAndListAlone) {
  struct Case {
    std::optional<QString> answer;
    const char* status;
  };
  // An existing name, a name climbing out of the folder and a cancel each return -1 and leave the
  // row untouched.
  const Case cases[] = {
      {QString("Taken"), "Failed to rename file"},  // never overwrites another clip
      {QString("../escaped"), "Failed to rename file"},
      {std::nullopt, "Action Canceled"},
  };
  for (const Case& c : cases) {
    prompt.answer = c.answer;
    EXPECT_EQ(renamer.RenameClipFile(), -1);
    EXPECT_EQ(LastStatus(), c.status);
    EXPECT_EQ(model.At(1).path, clipFolder + "Old Song.mp3");
    EXPECT_EQ(model.At(1).title, "Old Song");
  }
  // Taken.mp3 still holds its own name, so it was not overwritten.
  QFile taken(clipFolder + "Taken.mp3");
  ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
  EXPECT_EQ(taken.readAll(), "Taken.mp3");
  EXPECT_TRUE(QFileInfo::exists(clipFolder + "Old Song.mp3"));
  EXPECT_FALSE(QFileInfo::exists(Folder() + "escaped.mp3"));
}

TEST_F(RenameTest, ReadOnlyFolderFailsAndKeepsTheRow) {
  // Skipped when running as root.
  if (geteuid() == 0) GTEST_SKIP() << "root may write into a read-only folder";
  // The folder is made read-only for the rename call.
  QFile::setPermissions(clipFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  prompt.answer = "New Song";
  EXPECT_EQ(renamer.RenameClipFile(), -1);
  // Write permission is given back straight after the call, ahead of the checks.
  QFile::setPermissions(clipFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(LastStatus(), "Failed to rename file");
  EXPECT_EQ(model.At(1).title, "Old Song");
}

// The clip's file is deleted before renaming, so the rename fails and the row keeps its old title.
TEST_F(RenameTest, ClipWhoseFileIsGoneFailsAndKeepsTheRow) {
  QFile::remove(clipFolder + "Old Song.mp3");
  prompt.answer = "New Song";
  EXPECT_EQ(renamer.RenameClipFile(), -1);
  EXPECT_EQ(LastStatus(), "Failed to rename file");
  EXPECT_EQ(model.At(1).title, "Old Song");
}
