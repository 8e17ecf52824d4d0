// The songs-list column as the operator meets it: captions, tool tips, the search field
// and the context-menu entries.
#include "platform/Clock.h"
#include "platform/PlayLog.h"
#include "songs/ui/SongsListPanel.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

#include <gtest/gtest.h>

// Fixture that builds the panel over a songs list whose play log points at a folder that does not
// exist. Every status text the panel reports is appended to statuses, so tests read the latest one
// with statuses.last().
class PanelTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: clock, then log, then list, then statuses, then panel.
  // The status lambda captures this and writes to statuses, which already exists by the time panel
  // is constructed.
  PanelTest() : log(clock, "/nonexistent/"), list(log), panel(list, [this](const QString& s) { statuses << s; }) {}
  FixedClock clock;
  PlayLog log;
  SongsList list;
  QStringList statuses;
  SongsListPanel panel;
};

// Table-driven check: each button's caption and tool tip must match, then the tips of the search
// field and the table view.
TEST_F(PanelTest, ButtonsAndListCarryTheirCaptionsAndTips) {
  struct Case {
    QPushButton* button;
    const char* caption;
    const char* tip;
  };
  const Case cases[] = {
      {panel.BackButton(), "| <", "Back"},
      {panel.NextButton(), "> |", "Next"},
      {panel.LoadSelectedButton(), "^", "Load Selected"},
      {panel.AplButton(), "APL", "Create Play List"},
      {panel.Find1Button(), "Find 1", "Type and press Find 1 to search in Songs List"},
      {panel.Find2Button(), "Find 2", "Type and press Find 2 to search in Songs & Path List"},
  };
  // A failure here names the wrong text, so compare the button's caption and tip against the case
  // table.
  for (const Case& c : cases) {
    EXPECT_EQ(c.button->text(), c.caption);
    EXPECT_EQ(c.button->toolTip(), c.tip);
  }
  EXPECT_EQ(panel.SearchField()->toolTip(), "Type and press Find 1 to search in Songs List");
  EXPECT_EQ(panel.View()->toolTip(), "Musical Program Material");
  // Column 1 starts hidden, leaving columns 0 (title) and 2 (duration) on screen, which the next
  // test relies on.
  EXPECT_TRUE(panel.View()->isColumnHidden(1));
}

// The title column takes what the duration leaves: the list never scrolls sideways, the
// duration shows whole, and a long title ends in "..." with the whole of it as its tip.
TEST_F(PanelTest, TitlesStretchAndTheDurationStaysInView) {
  // Much longer than a 220-pixel-wide panel can show, so the title column has to elide it.
  const QString longTitle = QStringLiteral("The Quite Extraordinarily Long Title Of A Song Nobody Can Cut");
  // The row's title comes from the file name in the path, so this row's title is longTitle.
  list.Model().Insert(0, {MakeClipEntry(QStringLiteral("/music/%1.mp3").arg(longTitle), QStringLiteral("00:03:15:00"))});
  panel.resize(220, 300);
  panel.show();
  // Events are processed after show() so layout and column sizing have run before any width is
  // read.
  QApplication::processEvents();
  QTableView* view = panel.View();
  EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
  const int viewport = view->viewport()->width();
  // The right edge of the duration column must lie inside the viewport.
  EXPECT_LE(view->columnViewportPosition(2) + view->columnWidth(2), viewport);
  QFont bold = view->font();
  bold.setBold(true);  // the marked row
  // The duration column must be at least as wide as "00:03:15:00" drawn in bold.
  EXPECT_GE(view->columnWidth(2), QFontMetrics(bold).horizontalAdvance(QStringLiteral("00:03:15:00")));
  // Column 1 is hidden and adds no width, so title plus duration exactly fill the viewport: the
  // title column absorbs whatever the duration leaves.
  EXPECT_EQ(view->columnWidth(0) + view->columnWidth(2), viewport);
  EXPECT_EQ(view->textElideMode(), Qt::ElideRight);
  // The tool tip role returns the whole title even though the cell shows it elided on the right.
  EXPECT_EQ(view->model()->data(view->model()->index(0, 0), Qt::ToolTipRole).toString(), longTitle);

  // The search field has room and says what it is for.
  EXPECT_GE(panel.SearchField()->width(), 100);
  // Only checks that a placeholder text is set; its wording is not fixed here.
  EXPECT_FALSE(panel.SearchField()->placeholderText().isEmpty());
}

// Typing into the search field switches the APL caption to FPL, enables both Find buttons and
// reports "Search for " plus the text; clearing it undoes all three.
TEST_F(PanelTest, SearchTextSwitchesCaptionFindButtonsAndStatus) {
  // With an empty field at the start, Find 1 is disabled.
  EXPECT_FALSE(panel.Find1Button()->isEnabled());
  panel.SearchField()->setText("abc");
  EXPECT_EQ(panel.AplButton()->text(), "FPL");
  EXPECT_TRUE(panel.Find1Button()->isEnabled());
  EXPECT_TRUE(panel.Find2Button()->isEnabled());
  EXPECT_EQ(statuses.last(), "Search for abc");
  panel.SearchField()->clear();
  EXPECT_EQ(panel.AplButton()->text(), "APL");
  EXPECT_FALSE(panel.Find2Button()->isEnabled());
  // Clearing the field reports an empty status instead of reporting nothing.
  EXPECT_EQ(statuses.last(), "");

  panel.SearchField()->setText(QString(200, 'x'));
  // 200 characters go in and 128 remain, so the field's length is capped at 128.
  EXPECT_EQ(panel.SearchField()->text().size(), 128);

  // The spy records searchRequested: argument 0 is the number of the Find button (2 here),
  // argument 1 is the search text.
  QSignalSpy spy(&panel, &SongsListPanel::searchRequested);
  panel.SearchField()->setText("Rock");
  panel.Find2Button()->click();
  ASSERT_EQ(spy.size(), 1);
  EXPECT_EQ(spy[0][0].toInt(), 2);
  EXPECT_EQ(spy[0][1].toString(), "Rock");
}

TEST_F(PanelTest, ContextMenuEntriesAndCountDisplays) {
  QStringList texts;
  for (QAction* a : panel.ContextActions()) texts << a->text();
  // The order of the context actions is part of the check, not just their set.
  EXPECT_EQ(texts, QStringList({"Load MP3 Clips", "Load Play List", "Import m3u List", "Remove Clip", "Select Previws",
                                "Select Next", "Load Selected", "Rename Selected", "Save Play List",
                                "Add to favorites"}));
  panel.Model().Insert(0, {MakeClipEntry("/a/x.mp3"), MakeClipEntry("/a/y.mp3")});
  // The clip count is refreshed with an explicit call after the insert, before the label is read.
  panel.List().UpdateClipCount();
  panel.List().SetListDuration("00:07:00:00");
  EXPECT_EQ(panel.ClipsLabel()->text(), "Clips: 2");
  EXPECT_EQ(panel.ListDurationLabel()->text(), "List Duration: 00:07:00:00");

  // Each click on Load Selected emits loadSelectedRequested exactly once.
  QSignalSpy load(&panel, &SongsListPanel::loadSelectedRequested);
  panel.LoadSelectedButton()->click();
  EXPECT_EQ(load.size(), 1);
}
