// The window as an operator reads it: the lists in the left column for every setting of
// "ADVS" and "PRG", the adverts controls whole, the status text clear of its lamps; and
// what it shows of the on-air events: the songs list's on-air mark and the next clip
// named on the deck on air.
#include "StationFixture.h"

#include "adverts/Adverts.h"
#include "adverts/ui/AdvertsPanel.h"
#include "app/OnAirView.h"
#include "deck/Decks.h"
#include "deck/ui/DeckPanel.h"
#include "deck/ui/DeckPanels.h"
#include "formats/EplWriter.h"
#include "formats/ProgramsTable.h"
#include "programs/ProgramScheduler.h"
#include "programs/ui/ProgramsPanel.h"
#include "songs/ui/SongsListPanel.h"
#include "station/SongsCommands.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString Tone() { return qEnvironmentVariable("KORVO_FIXTURES") + QStringLiteral("/tone440_44k_cbr.mp3"); }

int WholeRows(const QTableView* view) { return view->viewport()->height() / view->verticalHeader()->defaultSectionSize(); }

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("KORVO_DRIVE_C", s.driveC.toUtf8());
    QDir(s.startFolder).mkpath(QStringLiteral("Prglists"));
    QList<ProgramEntry> rows;
    for (const char* time : {"07:00", "12:30", "18:00", "20:00", "22:00", "23:00"}) {
      ProgramEntry e;
      e[ProgramEntry::kPlayList] = s.startFolder + QStringLiteral("list.prl");
      e[ProgramEntry::kTimeToPlay] = QString::fromLatin1(time);
      e[ProgramEntry::kStyle] = QStringLiteral("ROCK");
      rows << e;
    }
    ASSERT_EQ(programs::SaveProgramsFile(programs::ProgramsFilePath(s.startFolder), rows), 0);
    epl = s.startFolder + QStringLiteral("day.epl");
    ASSERT_EQ(epl::SaveEpl(epl, QDate(2001, 3, 7),
                           {AdvertSpot{QStringLiteral("08:00"), QStringLiteral("LOGO1-1"), QStringLiteral("SPOT"), {}},
                            AdvertSpot{QStringLiteral("12:00"), QStringLiteral("LOGO1-2"), QStringLiteral("NEWS"), {}}}),
              0);
  }
  void TearDown() override { qunsetenv("KORVO_DRIVE_C"); }

  TestStation s;
  QString epl;
};

TEST_F(LayoutTest, EveryListShowsFiveRowsWhateverIsSwitchedOn) {
  auto w = s.Open();
  w->show();
  Station& station = w->StationState();
  QWidget& songs = w->SongsPanel();
  QWidget& programs = w->ProgramsView();
  QWidget& adverts = w->AdvertsView();
  for (const bool advertsOn : {false, true}) {
    for (const bool programsOn : {false, true}) {
      SCOPED_TRACE(QStringLiteral("ADVS %1, PRG %2").arg(advertsOn).arg(programsOn).toStdString());
      station.AdvertSet().SetAdvertsEnabled(advertsOn);
      station.Programs().SetProgramsEnabled(programsOn);
      ASSERT_EQ(station.Programs().ProgramsEnabled(), programsOn);
      QCoreApplication::processEvents();
      EXPECT_GE(WholeRows(w->SongsPanel().View()), 5);
      EXPECT_EQ(programs.isVisible(), programsOn);
      EXPECT_EQ(adverts.isVisible(), advertsOn);
      if (programsOn) {
        EXPECT_GE(WholeRows(w->ProgramsView().View()), 5);
        EXPECT_FALSE(programs.geometry().intersects(songs.geometry()));
        EXPECT_LE(programs.geometry().bottom(), 574);
      }
      if (advertsOn) {
        EXPECT_GE(WholeRows(w->AdvertsView().View()), 5);
        EXPECT_FALSE(adverts.geometry().intersects(songs.geometry()));
        EXPECT_FALSE(programsOn && adverts.geometry().intersects(programs.geometry()));
        EXPECT_LE(adverts.geometry().bottom(), 574);
      }
    }
  }
}

TEST_F(LayoutTest, AdvertsControlsAndTheStatusLineShowWhole) {
  auto w = s.Open();
  w->show();
  w->StationState().AdvertSet().SetAdvertsEnabled(true);
  ASSERT_EQ(w->StationState().AdvertSet().LoadAdvertList(epl), 2);
  QCoreApplication::processEvents();

  QPushButton* manual = w->AdvertsView().ManualButton();
  EXPECT_GE(manual->width(), manual->fontMetrics().horizontalAdvance(manual->text()) + 8);
  QComboBox* blocks = w->AdvertsView().BlockListBox();
  ASSERT_GT(blocks->count(), 0);
  QStyleOptionComboBox option;
  option.initFrom(blocks);
  option.editable = false;
  const QRect field = blocks->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, blocks);
  EXPECT_GE(field.width(), blocks->fontMetrics().horizontalAdvance(QStringLiteral("08:00")));

  auto* status = w->findChild<QLabel*>(QStringLiteral("StatusLine"));
  ASSERT_NE(status, nullptr);
  for (const char* lamp : {"EnsurePlayIndicator", "ProgramsIndicator", "AdvertsIndicator", "PlayLogIndicator"}) {
    auto* l = w->findChild<QLabel*>(QString::fromLatin1(lamp));
    ASSERT_NE(l, nullptr) << lamp;
    EXPECT_FALSE(status->geometry().intersects(l->geometry())) << lamp;
  }
}

// A station whose songs list holds a, b and c (clips of three seconds).
class OnAirWindowTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    QDir(s.startFolder).mkpath(QStringLiteral("Music"));
    for (const char* name : {"a", "b", "c"}) {
      const QString path = s.startFolder + QStringLiteral("Music/%1.mp3").arg(QLatin1String(name));
      ASSERT_TRUE(QFile::copy(Tone(), path));
      s.engine.durationsMs.insert(path, 3000);
    }
    w = s.Open();
    w->PlayList().Loader().LoadFolder(s.startFolder + QStringLiteral("Music"));
  }
  // The list's row into the free deck, parked paused as the engine reports it.
  void Load(int row, int deck) {
    w->SongsPanel().List().SelectItem(row);
    w->PlayList().LoadSelected();
    XA_Player* p = s.engine.PlayerAt(deck - 1);
    s.engine.Notify(p, XA_MSG_NOTIFY_INPUT_DURATION, 3);
    s.engine.Notify(p, XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PAUSED);
  }
  // PLAY on the deck: it goes on air (or, playing, pauses and goes off air).
  void Play(int deck, int state = XA_STATE_PLAYING) {
    w->DeckSet().PlayPause(deck);
    s.engine.Notify(s.engine.PlayerAt(deck - 1), XA_MSG_NOTIFY_PLAYER_STATE, state);
  }
  QString NextOn(int deck) { return w->DeckViews().Deck(deck)->Next()->text(); }

  std::unique_ptr<MainWindow> w;
};

// The list marks the row a deck has on air, not the selection nor the marked row; a file
// opened into the deck from elsewhere leaves no row marked.
TEST_F(OnAirWindowTest, TheSongsListMarksTheRowOnAir) {
  SongsListModel& model = w->SongsPanel().Model();
  Load(1, 1);
  EXPECT_EQ(model.OnAirRow(1), -1) << "cued, not on air";
  Play(1);
  EXPECT_EQ(model.OnAirRow(1), 1);
  w->SongsPanel().List().SelectItem(2);
  model.SetMarkedRow(2);
  EXPECT_TRUE(model.data(model.index(1, 0), SongsListModel::kOnAirRole).toBool());
  EXPECT_FALSE(model.data(model.index(2, 0), SongsListModel::kOnAirRole).toBool());

  Play(1, XA_STATE_PAUSED);  // PLAY again pauses: off air
  EXPECT_EQ(model.OnAirRow(1), -1);
  // "Open" on Player 1: the file from the disk goes on air there, no row of the list.
  w->DeckSet().OpenReady(1, s.startFolder + QStringLiteral("Music/c.mp3"));
  s.engine.Notify(s.engine.PlayerAt(0), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PAUSED);
  Play(1);
  EXPECT_EQ(model.OnAirRow(1), -1);
}

// The deck on air names the clip that comes next; nothing is named while two clips are on
// air (a crossfade), nor for a clip that has had its time on air.
TEST_F(OnAirWindowTest, TheDeckOnAirNamesTheClipThatComesNext) {
  Load(0, 1);
  Play(1);
  EXPECT_TRUE(NextOn(1).isEmpty()) << "nothing waits yet";
  Load(1, 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return NextOn(1) == QLatin1String("Next: b (0:03)"); }, 5000)) << NextOn(1).toStdString();
  EXPECT_TRUE(NextOn(2).isEmpty());

  Play(2);  // the crossfade brings b in: both on air
  EXPECT_TRUE(NextOn(1).isEmpty());
  EXPECT_TRUE(NextOn(2).isEmpty());
  w->DeckSet().Pause(1);  // a faded out: it has had its time, it is not what comes next
  s.engine.Notify(s.engine.PlayerAt(0), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PAUSED);
  EXPECT_TRUE(NextOn(1).isEmpty());
  EXPECT_TRUE(NextOn(2).isEmpty());
  Load(2, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return NextOn(2) == QLatin1String("Next: c (0:03)"); }, 5000)) << NextOn(2).toStdString();
}

TEST(OnAirView, NextLineGivesTheLengthInMinutesOrHours) {
  struct Case {
    double seconds;
    const char* line;
  };
  for (const Case& c : {Case{195.4, "Next: Song (3:15)"}, Case{59.6, "Next: Song (1:00)"},
                        Case{3723, "Next: Song (1:02:03)"}, Case{0, "Next: Song"}}) {
    EXPECT_EQ(OnAirView::NextLine(QStringLiteral("Song"), c.seconds), QString::fromLatin1(c.line)) << c.seconds;
  }
}

}  // namespace
