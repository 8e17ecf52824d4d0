// The window as a view of the creator: what it locks and when it may close.
#include "CreatorFixture.h"
#include "tools/prlcreator/ui/CreatorWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>

#include "scanner/ScopedEnv.h"
#include "songs/SongsListModel.h"

namespace {

class WindowTest : public CreatorFixture {
 protected:
  void SetUp() override {
    Start();
    window = std::make_unique<creator::CreatorWindow>(*creator);
    window->show();
  }
  QPushButton* Button(const QString& caption) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
      if (b->text() == caption) return b;
    return nullptr;
  }
  std::unique_ptr<creator::CreatorWindow> window;
};

TEST_F(WindowTest, ClosesWithoutAQuestionRightAfterASaveAndAsksOnceEdited) {
  Add({"a.mp3=00:00:02:00", "b.mp3=00:00:01:00"});
  List().RecomputeTotal();
  dialogs.saveFiles.enqueue(Path("list.prl"));
  window->Action(creator::CreatorWindow::kSave)->trigger();
  ASSERT_FALSE(List().Modified());
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(dialogs.messages.isEmpty());

  window->show();
  List().List().SelectItem(1);
  ASSERT_NE(Button("SEND CLIP UP"), nullptr);
  Button("SEND CLIP UP")->click();
  EXPECT_EQ(Titles(), QStringList({"b", "a"}));
  Answers({Dialogs::Answer::No});
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(dialogs.Texts(), QStringList({"QUIT KORVO PRL?"}));
}

TEST_F(WindowTest, PreviewControlsFollowTheInputAndACountLocksTheList) {
  QPushButton* play = Button("Play");
  ASSERT_NE(play, nullptr);
  EXPECT_FALSE(play->isEnabled());
  engine.Notify(Player(), XA_MSG_NOTIFY_INPUT_STATE, 0);
  EXPECT_TRUE(play->isEnabled());
  engine.Notify(Player(), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PLAYING);
  EXPECT_EQ(play->text(), "Pause");
  engine.NotifyText(Player(), XA_MSG_NOTIFY_INPUT_NAME, "song.mp3");
  EXPECT_EQ(window->windowTitle(), "KORVOprl - song.mp3");

  Add({"a.mp3"});
  engine.durationsMs[Path("a.mp3")] = 1000;
  window->Action(creator::CreatorWindow::kCountTimes)->trigger();
  // The results come back through the event loop, so the count is still on here.
  ASSERT_TRUE(creator->Counter().Running());
  EXPECT_FALSE(window->View()->isEnabled());
  EXPECT_FALSE(Button("NEW")->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([this] { return !creator->Counter().Running(); }, 30000));
  EXPECT_TRUE(window->View()->isEnabled());
  EXPECT_TRUE(Button("NEW")->isEnabled());
}

// "NEW" empties the list and the title names no clip any more; answered No it keeps both.
TEST_F(WindowTest, NewPutsTheTitleBack) {
  engine.NotifyText(Player(), XA_MSG_NOTIFY_INPUT_NAME, "song.mp3");
  ASSERT_EQ(window->windowTitle(), "KORVOprl - song.mp3");
  Add({"a.mp3"});
  Answers({Dialogs::Answer::No});
  window->Action(creator::CreatorWindow::kNew)->trigger();
  EXPECT_EQ(List().Count(), 1);
  EXPECT_EQ(window->windowTitle(), "KORVOprl - song.mp3");
  window->Action(creator::CreatorWindow::kNew)->trigger();
  EXPECT_EQ(List().Count(), 0);
  EXPECT_EQ(window->windowTitle(), "KORVOprl");
}

// "Create Auto List" from the window, through the scanner library bound by name: a clip
// reached through a link to a file and one whose name holds a double quote are listed
// under their own names; a link to a folder is not entered. Without the library the
// operator is told, and the list stays empty.
TEST_F(WindowTest, AutoListFromTheWindowListsWhatTheLibraryFound) {
  WriteBytes(Path("disk/Rock/a.mp3"), "x");
  WriteBytes(Path("disk/12\" Mix.mp3"), "x");
  WriteBytes(Path("elsewhere/kept once.mp3"), "x");
  ASSERT_TRUE(QFile::link(Path("elsewhere/kept once.mp3"), Path("disk/Rock/linked.mp3")));
  ASSERT_TRUE(QFile::link(Path("disk"), Path("disk/Rock/loop")));
  const ScopedEnv driveC("KORVO_DRIVE_C", Path("drive_c"));
  const ScopedEnv roots("KORVO_SCAN_ROOTS", Path("disk"));
  const auto shows = [this](const QString& text) {
    for (const QLabel* l : window->findChildren<QLabel*>())
      if (l->text() == text) return true;
    return false;
  };

  struct Case {
    const char* name;
    QString library;
    QStringList paths;  // listed, sorted
    QStringList boxes;  // after the question
    QString status;
  } cases[] = {
      {"the library",
       QStringLiteral(TUNE_SWEEP),
       {Path("disk/12\" Mix.mp3"), Path("disk/Rock/a.mp3"), Path("disk/Rock/linked.mp3")},
       {},
       "Ready"},
      {"no library",
       Path("NoSuchTuneSweep"),
       {},
       {"Can't Load Scanner 'TuneSweep.dll'", "tunesweep.dll not found"},
       "tunesweep.dll not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.reset();
    creator = std::make_unique<creator::Creator>(engine, dialogs, settings, c.library);
    ASSERT_EQ(creator->Start(dir.path()), 0);
    window = std::make_unique<creator::CreatorWindow>(*creator);
    window->show();
    dialogs.messages.clear();
    Answers({Dialogs::Answer::Yes});
    window->Action(creator::CreatorWindow::kAutoList)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !creator->AutoList().Running(); }, 30000));
    QTest::qWait(10);  // the window follows the list through queued updates

    const QAbstractItemModel* shown = window->View()->model();
    QStringList paths;
    for (int r = 0; r < shown->rowCount(); ++r) paths << shown->index(r, SongsListModel::kPathColumn).data().toString();
    paths.sort();
    EXPECT_EQ(paths, c.paths);
    EXPECT_EQ(dialogs.Texts().mid(1), c.boxes);
    EXPECT_TRUE(shows(c.status)) << qPrintable(c.status);
    EXPECT_TRUE(window->View()->isEnabled());
    EXPECT_FALSE(QFile::exists(Path("drive_c/_mp3files.txt")));
  }
}

}  // namespace
