// The songs list as the on-time planning sees and changes it: a later song moved up for a
// timed start, shown in the list, loaded into the free deck when it takes that clip's
// place, and logged; and the cases where the list is left alone.
#include "StationFixture.h"

#include "deck/DeckControl.h"
#include "songs/ui/SongsListPanel.h"
#include "station/SongsCommands.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QString Tone() { return qEnvironmentVariable("KORVO_FIXTURES") + QStringLiteral("/tone440_44k_cbr.mp3"); }

class OnTimeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(s.startFolder).mkpath(QStringLiteral("Music"));
    for (int i = 0; i < 6; ++i) {
      const QString path = s.startFolder + QStringLiteral("Music/song %1.mp3").arg(i);
      ASSERT_TRUE(QFile::copy(Tone(), path));
      s.engine.durationsMs.insert(path, 3000);
    }
    s.settings.WriteSettingValue(QStringLiteral("Keep Play Log"), QStringLiteral("1"));
    w = s.Open();
    w->PlayList().Loader().LoadFolder(s.startFolder + QStringLiteral("Music"));
    ASSERT_EQ(List().Count(), 6);
    // Lengths as the play-time count leaves them: song N lasts N + 1 minutes.
    for (int row = 0; row < 6; ++row)
      List().Model().SetDuration(row, QStringLiteral("00:%1:00:00").arg(row + 1, 2, 10, QLatin1Char('0')));
  }

  SongsList& List() { return w->SongsPanel().List(); }
  TimedStarts& Starts() { return w->OnTime().Starts(); }
  // Row `row` selected and in the free deck, as the automatic load leaves it.
  void InFreeDeck(int row) {
    List().SelectItem(row);
    ASSERT_EQ(w->PlayList().Feed().LoadSelectedIntoPlayer(row), 0);
  }
  QStringList Titles() {
    QStringList t;
    for (int row = 0; row < List().Count(); ++row) t << List().At(row).title;
    return t;
  }

  TestStation s;
  std::unique_ptr<MainWindow> w;
};

TEST_F(OnTimeWindowTest, ALaterSongMovesUpBehindTheFreeDecksClipWithALogEntry) {
  InFreeDeck(1);
  EXPECT_EQ(Starts().LengthsAfterNextMs(), (std::vector<int64_t>{180000, 240000, 300000, 360000, 60000}));
  ASSERT_TRUE(Starts().MoveSongUp(3, 1));
  EXPECT_EQ(Titles(), QStringList({"song 0", "song 1", "song 4", "song 2", "song 3", "song 5"}));
  EXPECT_EQ(List().SelectedRow(), 1);
  EXPECT_EQ(Starts().LengthsAfterNextMs(), (std::vector<int64_t>{300000, 180000, 240000, 360000, 60000}));
  EXPECT_TRUE(s.LogText().contains(QStringLiteral("\"ACC\",\"Song Moved For On-Time Block\",\"song 4\"")));
}

TEST_F(OnTimeWindowTest, ASongMovedIntoTheFreeDeckIsLoadedThereAndTheClipItReplacesFollows) {
  InFreeDeck(1);
  ASSERT_TRUE(Starts().MoveSongUp(2, 0));
  EXPECT_EQ(Titles(), QStringList({"song 0", "song 3", "song 1", "song 2", "song 4", "song 5"}));
  EXPECT_EQ(List().SelectedRow(), 1);
  const DeckControl& decks = w->StationState().DeckSet();
  EXPECT_TRUE(decks.ClipPath(1).endsWith(QStringLiteral("song 3.mp3")));
  EXPECT_EQ(Starts().LengthsAfterNextMs().front(), 120000);
}

TEST_F(OnTimeWindowTest, TheListIsLeftAloneWhenAMoveWouldDisturbIt) {
  struct Case {
    const char* name;
    int selected, from, to;
    std::function<void()> before;
  };
  const Case cases[] = {
      // Round the list's end: the rows before the selection would shift under it.
      {"across the end", 4, 3, 1, {}},
      {"a shuffle at work", 1, 3, 1, [this] { List().SetBusy(true); }},
      {"an advert row", 1, 3, 1,
       [this] { List().Model().SetTitleAndPath(4, QStringLiteral("* 08:00 SPOT"), List().At(4).path); }},
      // The free deck holds a clip the operator put there, not the selected row's.
      {"into a deck loaded by hand", 1, 2, 0, [this] {
         InFreeDeck(5);
         List().SelectItem(1);
       }},
      {"not up", 1, 1, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InFreeDeck(c.selected);
    if (c.before) c.before();
    const QStringList titles = Titles();
    EXPECT_FALSE(Starts().MoveSongUp(c.from, c.to));
    EXPECT_EQ(Titles(), titles);
    List().SetBusy(false);
  }
  EXPECT_FALSE(s.LogText().contains(QStringLiteral("Song Moved For On-Time Block")));
}

}  // namespace
