// Every way of pressing a toggle reaches the station: the accessibility interface's
// toggle (what a screen reader or a switch device does, and what a key press on a
// focused button amounts to) switches "ADVS", "EP", "PRG" and the other toggles, and a
// button never shows a state the station is not in.
#include "StationFixture.h"

#include "adverts/Adverts.h"
#include "adverts/ui/AdvertsPanel.h"
#include "app/InfoPagesDialog.h"
#include "deck/Decks.h"
#include "deck/ui/CheckOnLoadButton.h"
#include "deck/ui/DeckPanel.h"
#include "deck/ui/DeckPanels.h"
#include "formats/ProgramsTable.h"
#include "programs/EnsurePlay.h"
#include "programs/ProgramScheduler.h"
#include "station/SongsCommands.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString Tone() { return qEnvironmentVariable("KORVO_FIXTURES") + QStringLiteral("/tone440_44k_cbr.mp3"); }

// Presses a button as assistive technology does: its toggle action when it is a toggle.
void PressAccessibly(QAbstractButton* button) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
  ASSERT_NE(face, nullptr);
  QAccessibleActionInterface* actions = face->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  actions->doAction(QAccessibleActionInterface::toggleAction());
}

// A station with a clip in its songs list and a programs table of one program.
class AccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(s.startFolder).mkpath(QStringLiteral("Music"));
    QDir(s.startFolder).mkpath(QStringLiteral("Prglists"));
    ASSERT_TRUE(QFile::copy(Tone(), s.startFolder + QStringLiteral("Music/song.mp3")));
    ProgramEntry e;
    e[ProgramEntry::kPlayList] = s.startFolder + QStringLiteral("evening.prl");
    e[ProgramEntry::kTimeToPlay] = QStringLiteral("18:00");
    e[ProgramEntry::kStyle] = QStringLiteral("ROCK");
    ASSERT_EQ(programs::SaveProgramsFile(programs::ProgramsFilePath(s.startFolder), {e}), 0);
  }
  TestStation s;
};

TEST_F(AccessTest, TogglesSwitchTheStationHoweverTheyArePressed) {
  auto w = s.Open();
  w->PlayList().Loader().LoadFolder(s.startFolder + QStringLiteral("Music"));
  Station& station = w->StationState();
  Decks& decks = w->DeckSet();
  const AdvertList& adverts = station.AdvertSet().List();
  struct Case {
    const char* name;
    QAbstractButton* button;
    std::function<bool()> on;
  };
  const Case cases[] = {
      {"ADVS", w->AdvertsButton(), [&] { return station.AdvertSet().AdvertsEnabled(); }},
      {"EP", w->EnsurePlayButton(), [&] { return station.Ensure().EnsurePlayOn(); }},
      {"PRG", w->ProgramsButton(), [&] { return station.Programs().ProgramsEnabled(); }},
      {"Check On Load", w->DeckViews().CheckOnLoad(), [&] { return decks.CheckOnLoad(); }},
      {"Manual", w->AdvertsView().ManualButton(), [&] { return adverts.Manual(); }},
      {"C of Player 2", w->DeckViews().Deck(2)->AutoCue(), [&] { return decks.AutoCue(2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool before = c.on();
    for (const bool want : {!before, before}) {
      PressAccessibly(c.button);
      EXPECT_EQ(c.on(), want);
      EXPECT_EQ(c.button->isChecked(), want);
    }
  }
  // What the mouse does still works the same way.
  w->AdvertsButton()->click();
  EXPECT_TRUE(station.AdvertSet().AdvertsEnabled());
  EXPECT_TRUE(w->AdvertsIndicatorShown());
}

TEST_F(AccessTest, ASwitchTheStationRefusesNeverShowsAsOn) {
  QFile::remove(programs::ProgramsFilePath(s.startFolder));
  auto w = s.Open();  // an empty songs list: ensure play refuses; no programs: PRG refuses
  Station& station = w->StationState();
  for (QPushButton* button : {w->EnsurePlayButton(), w->ProgramsButton()}) {
    SCOPED_TRACE(button->text().toStdString());
    PressAccessibly(button);
    EXPECT_FALSE(button->isChecked());
    button->click();
    EXPECT_FALSE(button->isChecked());
  }
  EXPECT_FALSE(station.Ensure().EnsurePlayOn());
  EXPECT_FALSE(station.Programs().ProgramsEnabled());
  EXPECT_FALSE(w->EnsurePlayIndicatorShown());
  EXPECT_FALSE(w->ProgramsIndicatorShown());
}

TEST(InfoPagesAccess, APageChosenAccessiblyIsShown) {
  InfoPagesDialog pages;
  for (const InfoPagesDialog::Page page :
       {InfoPagesDialog::kPlayers, InfoPagesDialog::kWindows, InfoPagesDialog::kGeneral}) {
    PressAccessibly(pages.PageButton(page));
    EXPECT_EQ(pages.ShownPage(), page);
    for (int i = 0; i < InfoPagesDialog::kPageCount; ++i) {
      const auto each = static_cast<InfoPagesDialog::Page>(i);
      EXPECT_EQ(pages.PageButton(each)->isChecked(), each == page) << i;
      EXPECT_EQ(!pages.PagePicture(each)->isHidden(), each == page) << i;
    }
  }
}

}  // namespace
