// The songs list itself: titles and pictures of rows, the current-item rule, moving
// through the list, the marked row and the clear.
#include "PlaylistFixture.h"

#include <QSignalSpy>

using SongsListTest = PlaylistFixture;

// The title is the file name without its folder and without ".mp3". A backslash, a slash or a
// drive colon all end the folder part. The picture is 1 only when the title begins with "* ", and
// an empty path shows "ERR".
TEST_F(SongsListTest, RowsTakeTheirTitleAndPictureFromThePath) {
  struct Case {
    const char* path;
    const char* title;
    int picture;
  };
  const Case cases[] = {
      {"C:\\Music\\Song name.mp3", "Song name", 0},
      {"D:clip.mp3", "clip", 0},  // drive letter and colon, no backslash
      {"/music/rock/Track 01.mp3", "Track 01", 0},
      {"C:\\ADVERTS\\* Spot 30s.mp3", "* Spot 30s", 1},
      {"/music/*clip.mp3", "*clip", 0},  // only "* " marks an advert
      {"", "ERR", 0},
  };
  for (const Case& c : cases) {
    // The model is cleared for each case so that row 0 is that case's only row.
    model.Clear();
    model.Insert(0, {MakeClipEntry(QString::fromUtf8(c.path))});
    SCOPED_TRACE(c.path);
    EXPECT_EQ(model.data(model.index(0, SongsListModel::kTitleColumn), Qt::DisplayRole).toString(), c.title);
    // The path column shows the path exactly as given.
    EXPECT_EQ(model.data(model.index(0, SongsListModel::kPathColumn), Qt::DisplayRole).toString(), c.path);
    EXPECT_EQ(model.data(model.index(0, 0), SongsListModel::kPictureRole).toInt(), c.picture);
  }
  // The header caption of each of the three columns.
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Audio Clip Title");
  EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Audio Clip URL & Title");
  EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Duration");
}

// CurrentItem is -1 on an empty list. With rows but no selection it returns 0 and also selects row
// 0, so calling it changes SelectedRow from -1 to 0.
TEST_F(SongsListTest, CurrentItemIsTheSelectionElseTheTopRowWhichThenIsSelected) {
  EXPECT_EQ(list.CurrentItem(), -1);
  Fill(5);
  EXPECT_EQ(list.SelectedRow(), -1);
  EXPECT_EQ(list.CurrentItem(), 0);
  EXPECT_EQ(list.SelectedRow(), 0);
  list.SelectItem(3);
  EXPECT_EQ(list.CurrentItem(), 3);
}

TEST_F(SongsListTest, NextAndPreviousWrapRound) {
  Fill(4);
  list.SelectItem(3);
  // Next from the last row (3 of 4) wraps to 0, and Previous from 0 wraps back to 3.
  list.SelectNext();
  EXPECT_EQ(list.SelectedRow(), 0);
  list.SelectPrevious();
  EXPECT_EQ(list.SelectedRow(), 3);
  list.SelectPrevious();
  EXPECT_EQ(list.SelectedRow(), 2);

  // Once the model is emptied, SelectedRow reads -1.
  model.Clear();
  list.SelectNext();  // nothing to move to, nothing happens
  EXPECT_EQ(list.SelectedRow(), -1);
}

// Two rows are inserted at selected row 2, and the call returns how many went in (2). The old row
// 2 (clip2) shifts to row 4, and the selection follows it there.
TEST_F(SongsListTest, InsertionGoesBeforeTheCurrentRowWhichStaysSelected) {
  Fill(4);
  list.SelectItem(2);
  std::vector<ClipEntry> rows = {MakeClipEntry("/new/a.mp3"), MakeClipEntry("/new/b.mp3")};
  EXPECT_EQ(list.InsertAtCurrent(std::move(rows)), 2);
  EXPECT_EQ(Titles(), QStringList({"clip0", "clip1", "a", "b", "clip2", "clip3"}));
  EXPECT_EQ(list.SelectedRow(), 4);
}

// The mark follows its clip. Mark row 2 and insert at 0, and clip2 is at row 3. Removing row 0
// brings it back to 2, removing row 4 below it changes nothing, and removing the marked row itself
// leaves no mark (-1).
TEST_F(SongsListTest, MarkedRowStaysOnItsClipThroughInsertsAndRemovals) {
  Fill(5);
  model.SetMarkedRow(2);
  model.Insert(0, {MakeClipEntry("/x/new.mp3")});
  EXPECT_EQ(model.At(model.MarkedRow()).title, "clip2");
  model.Remove(0);
  model.Remove(4);
  EXPECT_EQ(model.At(model.MarkedRow()).title, "clip2");
  model.Remove(model.MarkedRow());
  EXPECT_EQ(model.MarkedRow(), -1);
}

// Move takes the row out of from and leaves it at index to. For {4,1}, clip4 lands at 1 and clip1
// to clip3 shift down one, so the selected clip2 goes from row 2 to 3 and the marked clip3 from 3
// to 4. {2,2} changes nothing but still returns true.
TEST_F(SongsListTest, AMovedRowTakesItsPlaceAndTheSelectionAndMarkStayOnTheirClips) {
  struct Case {
    int from, to;
    QStringList titles;
  };
  const Case cases[] = {
      {4, 1, {"clip0", "clip4", "clip1", "clip2", "clip3", "clip5"}},  // up, over the selection
      {5, 4, {"clip0", "clip1", "clip2", "clip3", "clip5", "clip4"}},  // up, below it
      {0, 3, {"clip1", "clip2", "clip3", "clip0", "clip4", "clip5"}},  // down, over it
      {2, 2, {"clip0", "clip1", "clip2", "clip3", "clip4", "clip5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    model.Clear();
    Fill(6);
    list.SelectItem(2);
    model.SetMarkedRow(3);
    // The id is taken before the move to prove that the same row, not just the same title, ends at
    // to.
    const std::uint64_t id = model.At(c.from).id;
    EXPECT_TRUE(model.Move(c.from, c.to));
    EXPECT_EQ(Titles(), c.titles);
    EXPECT_EQ(model.At(c.to).id, id);
    EXPECT_EQ(model.At(list.SelectedRow()).title, "clip2");
    EXPECT_EQ(model.At(model.MarkedRow()).title, "clip3");
  }
  // A from past the end (6 of six rows) or a negative to returns false, and the order stays as it
  // was.
  EXPECT_FALSE(model.Move(6, 0));
  EXPECT_FALSE(model.Move(0, -1));
  EXPECT_EQ(Titles(), QStringList({"clip0", "clip1", "clip2", "clip3", "clip4", "clip5"}));
}

// Two rows inserted at the front push the clip from row 4 to 6, and RowOfId, given the old row 4,
// still finds it at 6. Once that row is removed it returns -1.
TEST_F(SongsListTest, RowsAreFoundAgainByIdAfterTheyMoved) {
  Fill(6);
  const std::uint64_t id = model.At(4).id;
  model.Insert(0, {MakeClipEntry("/x/a.mp3"), MakeClipEntry("/x/b.mp3")});
  EXPECT_EQ(model.RowOfId(id, 4), 6);
  model.Remove(6);
  EXPECT_EQ(model.RowOfId(id, 4), -1);
}

// Clearing empties the rows and emits clipCountChanged exactly once with 0. It also zeroes the
// duration, empties the header Owner, sets header Clips to "0" and logs an APP line.
TEST_F(SongsListTest, ClearEmptiesTheListResetsHeaderAndDurationAndLogs) {
  Fill(3);
  list.Header().SetValue(PrlField::Owner, "someone");
  list.SetListDuration("01:00:00:00");
  QSignalSpy counts(&list, &SongsList::clipCountChanged);
  list.ClearSongsList();
  EXPECT_EQ(list.Count(), 0);
  ASSERT_EQ(counts.size(), 1);
  EXPECT_EQ(counts.first().first().toInt(), 0);
  EXPECT_EQ(list.ListDuration(), "00:00:00:00");
  EXPECT_EQ(list.Header().Value(PrlField::Owner), "");
  EXPECT_EQ(list.Header().Value(PrlField::Clips), "0");
  // On failure the whole log text is printed.
  EXPECT_TRUE(LogText().contains("\"APP\",\"Play List Initialized\",\"\"")) << LogText().toStdString();
}
