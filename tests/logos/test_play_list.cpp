// The play list: where a spot goes (BlockPosition), inserting into one block or many,
// moves that keep a spot in its block, removals and Verify.
#include <optional>

#include "LogosFixture.h"

namespace {

// Every test row has the code "LOGO1-1", the clip time "00:00:00:00" and no clip path, so only the
// time and name tell rows apart.
PlayListRow Row(const char* time, const char* name) { return {{time, "LOGO1-1", name, QString()}, "00:00:00:00"}; }

// Appends each row at Count(), so rows stay in the given order without any sorting by time, which
// lets a test build a block in pieces.
void Fill(LogosPlayList& list, std::initializer_list<std::pair<const char*, const char*>> rows) {
  for (const auto& [time, name] : rows) list.Insert(list.Count(), Row(time, name));
}

QStringList Names(const LogosPlayList& list) {
  QStringList out;
  for (const PlayListRow& r : list.Rows()) out << r.spot.name;
  return out;
}

// The list holds 08:00 at row 0, 12:00 at rows 1 to 3 and 13:00 at row 4; each case expects the
// row a new spot would take, or nullopt when it has no place. For Selected in the 12:00 block the
// row is 1 + position - 1, kept within 1 to 4: position 2 gives 2, 5 and 99 give 4, and 0 gives 1.
// A new time goes between its neighbours: 10:00 at 1, 07:59 at 0, 12:01 at 4, 23:55 at 5.
TEST(BlockPosition, EveryRuleInABlockAndEveryPlaceForANewOne) {
  LogosPlayList list;
  Fill(list, {{"08:00", "A"}, {"12:00", "B1"}, {"12:00", "B2"}, {"12:00", "B3"}, {"13:00", "C"}});
  using R = InsertRule;
  struct Case {
    const char* time;
    R rule;
    int position;
    bool create;
    std::optional<int> expected;
  } cases[] = {
      {"12:00", R::FirstInBlock, 1, true, 1},
      {"12:00", R::LastInBlock, 1, true, 4},
      {"12:00", R::Selected, 1, true, 1},
      {"12:00", R::Selected, 2, true, 2},  // becomes the second of the block
      {"12:00", R::Selected, 3, true, 3},
      {"12:00", R::Selected, 4, true, 4},  // one beyond the block: after its last
      {"12:00", R::Selected, 5, true, 4},
      {"12:00", R::Selected, 99, true, 4},
      {"12:00", R::Selected, 0, true, 1},      // never before the block
      {"12:00", R::LastInBlock, 1, false, 4},  // an existing block needs no "Create"
      {"13:00", R::LastInBlock, 1, true, 5},
      {"10:00", R::FirstInBlock, 1, true, 1},  // new blocks in time order, whatever the rule
      {"10:00", R::Selected, 3, true, 1},
      {"07:59", R::LastInBlock, 1, true, 0},
      {"00:00", R::FirstInBlock, 1, true, 0},
      {"12:01", R::FirstInBlock, 1, true, 4},
      {"23:55", R::FirstInBlock, 1, true, 5},
      {"10:00", R::FirstInBlock, 1, false, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(list.BlockPosition(c.time, {c.rule, c.position, c.create}), c.expected)
        << c.time << " rule " << int(c.rule) << " position " << c.position << " create " << c.create;

  // With no rows, any time with "Create" goes to row 0; without "Create" there is no block to take
  // it.
  LogosPlayList empty;
  EXPECT_EQ(empty.BlockPosition("12:00", {R::Selected, 5, true}), 0);
  EXPECT_EQ(empty.BlockPosition("12:00", {R::FirstInBlock, 1, false}), std::nullopt);
}

// A planner's file may leave a block in pieces; its n-th spot is still its n-th row.
TEST(BlockPosition, ABlockInPiecesNeverTakesASpotIntoAnotherBlock) {
  // The 08:00 block is rows 0 and 2, with 12:00 between them.
  LogosPlayList list;
  Fill(list, {{"08:00", "A1"}, {"12:00", "B"}, {"08:00", "A2"}});
  // LastInBlock goes after the block's last row (2), giving 3; Selected 2 names the block's second
  // row, which is row 2 and not row 1; FirstInBlock is row 0.
  EXPECT_EQ(list.BlockPosition("08:00", {InsertRule::LastInBlock, 1, true}), 3);
  EXPECT_EQ(list.BlockPosition("08:00", {InsertRule::Selected, 2, true}), 2);
  EXPECT_EQ(list.BlockPosition("08:00", {InsertRule::FirstInBlock, 1, true}), 0);
}

class PlayListTest : public LogosFixture {
 protected:
  // Sets the form's hour and runs InsertLogos, returning its result: the count inserted, or -1
  // when the insertion was refused.
  int InsertAt(const char* hour) {
    job.Form().SetHour(hour);
    return job.PlayListCmds().InsertLogos();
  }
};

// Name "logo1" and ID "x" are typed in lower case yet become the code "LOGO1-X", and blocks
// inserted at 12:00, 08:00 and 13:00 end up in time order.
TEST_F(PlayListTest, AddOneMakesMissingBlocksInTimeOrderWithTheClipOfTheCode) {
  Logo("logo1", "x", "Morning Spot");
  EXPECT_EQ(InsertAt("12:00"), 1);
  EXPECT_EQ(InsertAt("08:00"), 1);
  EXPECT_EQ(InsertAt("13:00"), 1);
  EXPECT_EQ(Rows(),
            QStringList({"08:00 LOGO1-X Morning Spot", "12:00 LOGO1-X Morning Spot", "13:00 LOGO1-X Morning Spot"}));
  const PlayListRow& r = job.PlayList().At(0);
  // No clip file was written here, and the clip time reads all zeros.
  EXPECT_EQ(r.spot.clipPath, Adverts() + "/LOGO1-X.mp3");
  EXPECT_EQ(r.clipTime, "00:00:00:00");
  EXPECT_EQ(job.Form().Status(), "3 Logos In Play List");
  // The fields stay for the next insertion.
  EXPECT_EQ(job.Form().Name(), "logo1");
}

TEST_F(PlayListTest, TheTypeIsChosenOnlyWhileTheListIsEmpty) {
  EXPECT_TRUE(job.Form().TypeChoosable());
  // In Mp3Clips the code is "XXXXX-X" and the clip path comes from the description plus ".mp3".
  job.PlayListCmds().ChooseType(PlayListType::Mp3Clips);
  job.Form().SetDescription("Noon Jingle");
  ASSERT_EQ(InsertAt("12:00"), 1);
  EXPECT_EQ(job.PlayList().At(0).spot.clipCode, "XXXXX-X");
  EXPECT_EQ(job.PlayList().At(0).spot.clipPath, Adverts() + "/Noon Jingle.mp3");
  EXPECT_FALSE(job.Form().TypeChoosable());
  // Once the list holds a row, ChooseType leaves the type unchanged.
  job.PlayListCmds().ChooseType(PlayListType::Spotwright);
  EXPECT_EQ(job.Form().Type(), PlayListType::Mp3Clips);

  // Removing the only row empties the list, and the type can be chosen again.
  job.PlayListCmds().Remove();
  EXPECT_TRUE(job.Form().TypeChoosable());
  job.PlayListCmds().ChooseType(PlayListType::Spotwright);
  EXPECT_EQ(job.Form().Type(), PlayListType::Spotwright);
}

// A clip picked by "Insert" whose name holds a double quote (12" Mix.mp3, common among
// DJ edits) is named by its description: the spot's clip is that file, and the exported
// list reads back with the quote in place.
TEST_F(PlayListTest, AClipWithAQuoteInItsNameKeepsItThroughThePlayList) {
  // The file name holds a double quote; PickClip fills the description with its base name
  // upper-cased, "12\" MIX".
  const QString clip = WriteFile(Adverts() + "/12\" Mix.mp3", "x");
  job.PlayListCmds().ChooseType(PlayListType::Mp3Clips);
  NextOpen(clip);
  job.LogoCmds().PickClip();
  EXPECT_EQ(job.Form().Description(), "12\" MIX");
  ASSERT_EQ(InsertAt("12:00"), 1);
  EXPECT_EQ(job.PlayList().At(0).spot.clipPath, clip);
  // Verify finds the picked file at the row's path, so nothing counts as missing.
  job.PlayListCmds().Verify();
  EXPECT_EQ(LastText(), "Items In Play List: 1, Not Found: 0");

  const QString out = Folder("epl") + "/day.epl";
  NextSave(out);
  // After exporting and loading back, the row keeps the quote in its description, and its clip
  // path is again exactly the picked file, case included.
  ASSERT_TRUE(job.PlayListCmds().ExportEpl());
  Answer(Dialogs::Answer::Yes);  // "Do you want to clear all items?"
  NextOpen(out);
  job.PlayListCmds().LoadEpl();
  EXPECT_EQ(Rows(), QStringList{"12:00 XXXXX-X 12\" MIX"});
  EXPECT_EQ(job.PlayList().At(0).spot.clipPath, clip);
}

TEST_F(PlayListTest, InsertionWithoutWhatItNeedsSaysSoAndInsertsNothing) {
  // The same box is shown for a four-character name ("LOGO") and for an empty description.
  const QString fill =
      "Fill all logo fields\n\n'Logo Name' [5 characters],\n'Logo ID' Select one from list,\n"
      "'Logo Description' [2 to 40 characters]";
  Logo("LOGO", "1", "SPOT");
  EXPECT_EQ(InsertAt("12:00"), -1);
  EXPECT_EQ(LastText(), fill);
  Logo("LOGO1", "1", "");
  EXPECT_EQ(InsertAt("12:00"), -1);
  EXPECT_EQ(LastText(), fill);

  Logo("LOGO1", "1", "SPOT");
  job.Form().SetRule(InsertRule::Selected);
  // With the Selected rule, an empty, zero or non-numeric position is refused, and nothing is
  // inserted.
  for (const char* position : {"", "0", "x"}) {
    job.Form().SetPositionText(position);
    EXPECT_EQ(InsertAt("12:00"), -1) << position;
    EXPECT_EQ(LastText(), "You choosed selected position but you didnt set any\nSelect or type a position from 1-99");
  }
  job.Form().SetRule(InsertRule::FirstInBlock);
  // In Add Multi mode with no hours in the list, nothing is inserted and the list stays empty.
  job.HoursCmds().SetAddOne(false);
  EXPECT_EQ(job.PlayListCmds().InsertLogos(), -1);
  EXPECT_EQ(LastText(), "There are not any Hours (Blocks) in the Blocks List\nAdd some and try again");
  EXPECT_EQ(job.PlayList().Count(), 0);
}

TEST_F(PlayListTest, AddMultiPutsTheLogoIntoEveryTickedBlockByTheRule) {
  Logo("LOGO1", "1", "FIRST");
  ASSERT_EQ(InsertAt("09:00"), 1);
  // Hours are added as 10:00, 09:00, 08:00, yet index 2 is 10:00, so the hours list is kept in
  // time order.
  for (const char* t : {"10:00", "09:00", "08:00"}) {
    job.Form().SetHour(t);
    job.HoursCmds().AddHour();
  }
  job.Hours().SetTicked(2, false);  // 10:00 stays out
  job.HoursCmds().SetAddOne(false);
  job.Form().SetRule(InsertRule::LastInBlock);
  Logo("LOGO2", "S", "MULTI");
  // The two ticked blocks each get one: 08:00 is created, and in 09:00 LastInBlock puts LOGO2
  // after LOGO1.
  EXPECT_EQ(job.PlayListCmds().InsertLogos(), 2);
  EXPECT_EQ(Rows(), QStringList({"08:00 LOGO2-S MULTI", "09:00 LOGO1-1 FIRST", "09:00 LOGO2-S MULTI"}));

  // Without "Create" only the blocks already there take it; the status still counts rows.
  job.Form().SetCreate(false);
  // 10:00 is ticked again but has no block, and Create is off, so only 08:00 and 09:00 take LOGO3;
  // the status counts all five rows.
  job.Hours().SetTicked(2, true);
  Logo("LOGO3", "2", "NO NEW BLOCKS");
  EXPECT_EQ(job.PlayListCmds().InsertLogos(), 2);
  EXPECT_EQ(job.PlayList().BlockSize("10:00"), 0);
  EXPECT_EQ(job.Form().Status(), "5 Logos In Play List");
}

// Block 08:00 is A, B, C at rows 0 to 2, and D is alone at 09:00. Moving the first row of a block
// up, or its last row down, changes nothing and shows no box; a move that happens carries the
// selection with the row.
TEST_F(PlayListTest, MovesNeverTakeASpotOutOfItsBlock) {
  LogosPlayList& list = job.PlayList();
  struct Case {
    int row;
    bool up;
    QStringList expected;
    int selected;
  } cases[] = {
      {0, true, {"A", "B", "C", "D"}, 0},   // first of its block
      {2, false, {"A", "B", "C", "D"}, 2},  // last of its block: not into 09:00
      {0, false, {"B", "A", "C", "D"}, 1},
      {2, true, {"A", "C", "B", "D"}, 1},
  };
  // The list is refilled for each case, so each move starts from the same four rows.
  for (const Case& c : cases) {
    list.Clear();
    Fill(list, {{"08:00", "A"}, {"08:00", "B"}, {"08:00", "C"}, {"09:00", "D"}});
    list.SelectRow(c.row);
    c.up ? job.PlayListCmds().MoveUp() : job.PlayListCmds().MoveDown();
    EXPECT_EQ(Names(list), c.expected) << c.row << (c.up ? " up" : " down");
    EXPECT_EQ(list.SelectedRow(), c.selected) << c.row << (c.up ? " up" : " down");
  }
  EXPECT_TRUE(dialogs.messages.isEmpty());
  list.Clear();
  Fill(list, {{"08:00", "A"}, {"08:00", "B"}, {"08:00", "C"}, {"09:00", "D"}});
  // D is the only spot of its block, so both moves are refused with a box that has no icon, and
  // the order stays the same.
  list.SelectRow(3);
  job.PlayListCmds().MoveUp();
  job.PlayListCmds().MoveDown();
  EXPECT_EQ(dialogs.Texts(), QStringList({"This Block has only one spot", "This Block has only one spot"}));
  EXPECT_EQ(dialogs.messages[0].icon, Dialogs::Icon::None);
  EXPECT_EQ(Names(list), QStringList({"A", "B", "C", "D"}));
}

TEST_F(PlayListTest, RemovalsKeepASelectionAndTheClipRemovalTakesEveryRowOfThePath) {
  LogosPlayList& list = job.PlayList();
  Fill(list, {{"08:00", "A"}, {"09:00", "B"}, {"10:00", "C"}});
  list.SelectRow(2);
  // Removing the selected last row moves the selection to the new last row.
  job.PlayListCmds().Remove();
  EXPECT_EQ(Names(list), QStringList({"A", "B"}));
  EXPECT_EQ(list.SelectedRow(), 1);  // the new last row

  // Two LOGO2-2 rows with the same path are put at the end and at the front; after Yes,
  // RemoveSelectedClip drops every row with the selected row's path, which leaves A and B.
  list.Insert(2, {{"11:00", "LOGO2-2", "OTHER", Adverts() + "/LOGO2-2.mp3"}, {}});
  list.Insert(0, {{"07:00", "LOGO2-2", "OTHER", Adverts() + "/LOGO2-2.mp3"}, {}});
  list.SelectRow(0);
  Answer(Dialogs::Answer::Yes);
  job.PlayListCmds().RemoveSelectedClip();
  EXPECT_EQ(LastText(), "Do you want to remove all " + Adverts() + "/LOGO2-2.mp3 from the play list?");
  EXPECT_EQ(Names(list), QStringList({"A", "B"}));
}

TEST_F(PlayListTest, VerifyCountsRowsWhoseClipIsMissing) {
  // An empty list only gets the "Nothing To Verify!" box.
  job.PlayListCmds().Verify();
  EXPECT_EQ(LastText(), "Nothing To Verify!");
  WriteFile(Adverts() + "/LOGO1-1.mp3", "clip");
  // The file is named in lower case while the row's path is upper case, and it still counts as
  // found.
  WriteFile(Adverts() + "/logo2-s.MP3", "clip");  // the planner's case does not matter
  LogosPlayList& list = job.PlayList();
  list.Insert(0, {{"08:00", "LOGO1-1", "A", Adverts() + "/LOGO1-1.mp3"}, {}});
  list.Insert(1, {{"08:00", "LOGO2-S", "B", Adverts() + "/LOGO2-S.mp3"}, {}});
  list.Insert(2, {{"08:00", "LOGO3-X", "C", Adverts() + "/LOGO3-X.mp3"}, {}});
  job.PlayListCmds().Verify();
  EXPECT_EQ(LastText(), "Items In Play List: 3, Not Found: 1");
  // A row with no clip path counts as not found too, which raises the count from 1 to 2.
  list.Insert(3, {{"09:00", "LOGO4-X", "D", QString()}, {}});
  job.PlayListCmds().Verify();
  EXPECT_EQ(LastText(), "Items In Play List: 4, Not Found: 2");
}

TEST_F(PlayListTest, ADoubleClickedRowFillsTheFieldsAndReferencesCountItsCode) {
  Logo("LOGO1", "S", "MORNING");
  ASSERT_EQ(InsertAt("08:05"), 1);
  ASSERT_EQ(InsertAt("09:00"), 1);
  Logo("LOGO2", "4", "NOON");
  ASSERT_EQ(InsertAt("12:00"), 1);
  // FillFromRow copies row 0's hour and logo fields back into the form.
  job.PlayListCmds().FillFromRow(0);
  EXPECT_EQ(job.Form().Hour(), "08:05");
  EXPECT_EQ(job.Form().Name(), "LOGO1");
  EXPECT_EQ(job.Form().Id(), "S");
  EXPECT_EQ(job.Form().Description(), "MORNING");
  job.PlayList().SelectRow(1);
  // The row count is taken for the selected row's code LOGO1-S, which appears at 08:05 and 09:00,
  // so 2 of the 3 rows; the box names the row's description.
  job.PlayListCmds().ClipReferences();
  EXPECT_EQ(LastText(), "References found for MORNING: 2. Items Checked: 3");
}

}  // namespace
