// The two dialogs in the main window: opened by their tool buttons and keys through the
// console commands, working on the station's settings and engine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "SimulatedRemote.h"
#include "app/StationFixture.h"
#include "options/ui/EngineInfoDialog.h"
#include "options/ui/OptionsDialog.h"
#include "analysis/ClipAnalysisStore.h"
#include "scanner/ScopedEnv.h"
#include "station/StationLoudness.h"

namespace {

// Runs check on the modal dialog of type D as soon as it is shown, then closes it.
template <typename D>
void WhenShown(const std::function<void(D&)>& check) {
  // Owned by the application, so a dialog that never shows leaves nothing behind.
  auto* poll = new QTimer(qApp);
  // Polls every 10 ms because the dialog's modal loop blocks the test until it closes; the timer
  // keeps firing inside that loop.
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, check] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    // No dialog of type D is showing yet, or it is not yet visible: the timer waits for the next
    // tick.
    if (!d || !d->isVisible()) return;
    // The timer stops before check runs, so a check that spins events cannot fire it again. It is
    // deleted later because it is still inside its own slot.
    poll->stop();
    poll->deleteLater();
    check(*d);
    // The dialog is closed once check returns, whatever check did, so the call that opened it can
    // return to the test.
    d->reject();
  });
  poll->start();
}

// The first device of both output lists, as the operator picks them (APPLY needs both).
void ChooseFirstDevices(OptionsDialog& d) {
  // setCurrentIndex alone does not emit activated, so activated is emitted by hand to reach the
  // model as an operator's pick would.
  for (auto list : {OptionsModel::List::MainOut, OptionsModel::List::Monitor}) {
    QComboBox* combo = d.ListOf(list);
    combo->setCurrentIndex(0);
    emit combo->activated(0);
  }
}

// Pressing O saves the deck values to the log's "Registry Entries Saved" entry before the dialog
// opens. The dialog starts with APPLY off and "Null output" first in the main list. Set Working
// Mode starts KorvoMd, and opening the dialog inhibits the screen saver.
TEST(OptionsWindow, TheOButtonSavesTheDeckValuesThenOpensTheOptions) {
  TestStation s;
  s.settings.Write(settings::kKeepPlayLog, true);
  auto w = s.Open();
  bool seen = false;
  WhenShown<OptionsDialog>([&](OptionsDialog& d) {
    seen = true;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("KORVO XA Options"));
    EXPECT_EQ(d.ListOf(OptionsModel::List::MainOut)->itemText(0), QStringLiteral("Null output"));
    EXPECT_FALSE(d.Button(QStringLiteral("APPLY"))->isEnabled());
    // The station may run on an 800 x 600 screen: the dialog and a title bar fit on it.
    EXPECT_LE(d.width(), 800);
    // The 30 pixels leave room for a title bar above the dialog.
    EXPECT_LE(d.height() + 30, 600) << d.height();
    d.Button(QStringLiteral("Set Working Mode"))->click();
  });
  w->ToolButton(QStringLiteral("O"))->click();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(s.LogText().contains(QStringLiteral("\"APP\",\"Registry Entries Saved\"")));
  EXPECT_TRUE(s.system.calls.contains(QStringLiteral("StartProgram KorvoMd")));
  EXPECT_TRUE(s.system.calls.contains(QStringLiteral("InhibitScreenSaver 1")));
}

// Opening through the Options console command and pressing APPLY updates both the settings file
// and the window's own settings. FPS index 0 gives 25. Ticking the play-log box shows the play-log
// indicator. defaultAnswer Ok lets the "saved" message box return.
TEST(OptionsWindow, ApplyFromTheDialogReachesTheStationAndThePlayLogIndicator) {
  TestStation s;
  auto w = s.Open();
  ASSERT_FALSE(w->PlayLogIndicatorShown());
  s.dialogs.defaultAnswer = Dialogs::Answer::Ok;
  WhenShown<OptionsDialog>([&](OptionsDialog& d) {
    ChooseFirstDevices(d);
    d.ListOf(OptionsModel::List::Fps)->setCurrentIndex(0);
    emit d.ListOf(OptionsModel::List::Fps)->activated(0);
    for (QCheckBox* box : d.findChildren<QCheckBox*>())
      if (box->text() == QStringLiteral("Log Players clips to 'korvolog.dat' file")) box->click();
    // The spin boxes are found by object name; the play-log box above is found by its text.
    d.findChild<QSpinBox*>(QStringLiteral("Silence Level"))->setValue(-50);
    d.findChild<QSpinBox*>(QStringLiteral("Silence Seconds"))->setValue(8);
    d.Button(QStringLiteral("APPLY"))->click();
  });
  w->StationState().Commands().Run(ConsoleCommand::Options);
  EXPECT_EQ(s.settings.ReadSettingValue(QStringLiteral("FPS")), QStringLiteral("25"));
  EXPECT_EQ(w->Settings().fps, 25);
  EXPECT_EQ(s.settings.ReadSettingValue(QStringLiteral("Output Device")), QStringLiteral("Null output"));
  EXPECT_EQ(s.settings.ReadSettingValue(QStringLiteral("Silence Level")), QStringLiteral("-50"));
  EXPECT_EQ(s.settings.ReadSettingValue(QStringLiteral("Silence Seconds")), QStringLiteral("8"));
  EXPECT_TRUE(s.dialogs.Texts().contains(QStringLiteral("Options and Preferances saved!")));
  EXPECT_TRUE(w->PlayLogIndicatorShown());
}

// The clip's loudness is stored at -23. Against the default target of -18 the deck gains 5 dB.
// APPLY with a target of -14 re-gains the loaded deck to 9 dB at once, and switching leveling off
// sets 0 dB.
TEST(OptionsWindow, ApplyingANewLoudnessTargetRegainsTheLoadedDeckAtOnce) {
  TestStation s;
  // XDG_DATA_HOME points into the test folder so the analysis store writes there.
  ScopedEnv data("XDG_DATA_HOME", s.dir.filePath(QStringLiteral("data")));
  auto w = s.Open();
  const QString clip = s.dir.filePath(QStringLiteral("clip.mp3"));
  {
    QFile f(clip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the store keys it by size and time");
  }
  ASSERT_TRUE(w->Loudness().Store().Store(clip, ClipLoudness{-23.0, -12.0}));
  XA_Player* player1 = s.engine.PlayerAt(0);
  // Looks from the newest recorded gain backwards and returns the last one for player 1, or
  // nothing if none was recorded.
  const auto lastGain = [&]() -> std::optional<double> {
    for (auto it = s.engine.clipGains.rbegin(); it != s.engine.clipGains.rend(); ++it)
      if (it->player == player1) return it->db;
    return std::nullopt;
  };
  w->DeckSet().OpenReady(1, clip);
  // Loading is asynchronous, so the test waits up to 10 s for the first 5 dB gain.
  ASSERT_TRUE(QTest::qWaitFor([&] { return lastGain() == 5.0; }, 10000)) << lastGain().value_or(-99);

  s.dialogs.defaultAnswer = Dialogs::Answer::Ok;
  WhenShown<OptionsDialog>([&](OptionsDialog& d) {
    ChooseFirstDevices(d);
    d.findChild<QSpinBox*>(QStringLiteral("Loudness Target"))->setValue(-14);
    d.Button(QStringLiteral("APPLY"))->click();
    EXPECT_EQ(lastGain(), 9.0) << "not re-gained on APPLY";
    d.findChild<QCheckBox*>(QStringLiteral("Loudness Leveling"))->click();
    d.Button(QStringLiteral("APPLY"))->click();
    EXPECT_EQ(lastGain(), 0.0) << "leveling switched off, the clip still levelled";
  });
  w->StationState().Commands().Run(ConsoleCommand::Options);
  EXPECT_EQ(s.settings.ReadSettingValue(QStringLiteral("Loudness Target")), QStringLiteral("-14"));
  EXPECT_EQ(s.settings.ReadSettingValue(QStringLiteral("Loudness Leveling")), QStringLiteral("0"));
}

TEST(OptionsWindow, TheIButtonShowsTheReportAndTheModulesTheEngineReports) {
  TestStation s;
  auto w = s.Open();
  bool seen = false;
  WhenShown<EngineInfoDialog>([&](EngineInfoDialog& d) {
    seen = true;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("KORVO XA - Application & Engine Informations"));
    EXPECT_EQ(d.Report()->item(0)->text(), QStringLiteral("===Player 1 info==="));
    EXPECT_EQ(d.Report()->count(), 39);
    XA_Player* player1 = s.engine.PlayerAt(0);
    EXPECT_EQ(s.engine.Commands(player1, XA_MSG_COMMAND_INPUT_MODULES_LIST).size(), 1u);
    EXPECT_EQ(s.engine.Commands(player1, XA_MSG_COMMAND_OUTPUT_MODULES_LIST).size(), 1u);
    s.engine.NotifyText(player1, XA_MSG_NOTIFY_INPUT_MODULE_INFO, QStringLiteral("mp3 in"));
    s.engine.NotifyText(player1, XA_MSG_NOTIFY_OUTPUT_MODULE_INFO, QStringLiteral("sound out"));
    ASSERT_EQ(d.InputModules()->count(), 1);
    EXPECT_EQ(d.InputModules()->item(0)->text(), QStringLiteral("mp3 in"));
    ASSERT_EQ(d.OutputModules()->count(), 1);
    EXPECT_EQ(d.OutputModules()->item(0)->text(), QStringLiteral("sound out"));
  });
  w->ToolButton(QStringLiteral("I"))->click();
  EXPECT_TRUE(seen);
}

// A remote on a device that is not one of COM1-COM4's own ports (here a pseudo-terminal,
// as on a USB adapter): its path typed for COM2 in the dialog, COM2 chosen and applied,
// and R opens the remote through it.
TEST(OptionsWindow, ADeviceTypedForACOMNameIsWhereTheRemoteOpens) {
  // The simulated remote supplies a pseudo-terminal path that is none of the COM names' own ports.
  // COM2 is offered only after that path is entered for it. After APPLY, the RemoteControl command
  // opens the remote through that path, and the test waits up to 20 s for the remote to receive
  // command 7.
  TestStation s;
  SimulatedRemote sim;
  QString error;
  ASSERT_TRUE(sim.Open(&error)) << qPrintable(error);
  auto w = s.Open();
  s.dialogs.defaultAnswer = Dialogs::Answer::Ok;
  bool seen = false;
  WhenShown<OptionsDialog>([&](OptionsDialog& d) {
    seen = true;
    QComboBox* com2 = d.ComDevice(1);
    ASSERT_NE(com2, nullptr);
    EXPECT_TRUE(com2->isEditable());
    EXPECT_EQ(com2->currentText(), "/dev/ttyS1");
    EXPECT_FALSE(d.ListOf(OptionsModel::List::RemotePort)->findText("COM2") >= 0);
    com2->setFocus();
    // Selecting all the text first makes the typed path replace "/dev/ttyS1" instead of being
    // added to it.
    com2->lineEdit()->selectAll();
    QTest::keyClicks(com2->lineEdit(), sim.DevicePath());
    // Return commits the edited text to the model, which then offers COM2.
    QTest::keyClick(com2->lineEdit(), Qt::Key_Return);
    QComboBox* port = d.ListOf(OptionsModel::List::RemotePort);
    const int com2Row = port->findText("COM2");
    ASSERT_GE(com2Row, 0) << "COM2 not offered once its device opens";
    port->setCurrentIndex(com2Row);
    emit port->activated(com2Row);
    for (auto list : {OptionsModel::List::MainOut, OptionsModel::List::Monitor}) {
      d.ListOf(list)->setCurrentIndex(0);
      emit d.ListOf(list)->activated(0);
    }
    d.Button(QStringLiteral("APPLY"))->click();
  });
  w->ToolButton(QStringLiteral("O"))->click();
  ASSERT_TRUE(seen);
  EXPECT_EQ(s.settings.ReadSettingValue(QStringLiteral("COM2 Device")), sim.DevicePath());
  EXPECT_EQ(s.settings.ReadSettingValue(QStringLiteral("Remote Control Port")), QStringLiteral("COM2"));

  w->StationState().Commands().Run(ConsoleCommand::RemoteControl);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->StationState().Remote().RemoteOpen(); }, 20000))
      << s.dialogs.Texts().join('|').toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return sim.Commands().contains(7); }, 20000));  // "Start Transmit"
  w->StationState().Commands().Run(ConsoleCommand::RemoteControl);
}

// The key shortcuts only reach an active main window, so the window is shown and activated first,
// and activated again after the Options dialog closes.
TEST(OptionsWindow, CtrlOAndCtrlIOpenTheDialogs) {
  TestStation s;
  auto w = s.Open();
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  QString options, info;
  WhenShown<OptionsDialog>([&](OptionsDialog& d) { options = d.windowTitle(); });
  QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(options, QStringLiteral("KORVO XA Options"));
  w->activateWindow();  // back from the dialog
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  WhenShown<EngineInfoDialog>([&](EngineInfoDialog& d) { info = d.windowTitle(); });
  QTest::keyClick(w.get(), Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(info, QStringLiteral("KORVO XA - Application & Engine Informations"));
}

// The station's screen is 800*600: the dialog, Stream group and all, fits it with its
// buttons in view, and the lowest field can be brought into view.
TEST(OptionsWindow, TheDialogFitsTheStationsScreenWithItsButtonsInView) {
  TestStation s;
  auto w = s.Open();
  bool seen = false;
  WhenShown<OptionsDialog>([&](OptionsDialog& d) {
    seen = true;
    EXPECT_LE(d.frameGeometry().height(), 600);
    EXPECT_LE(d.frameGeometry().width(), 800);
    for (const char* caption : {"APPLY", "EXIT"}) {
      QPushButton* b = d.Button(QString::fromLatin1(caption));
      EXPECT_TRUE(d.rect().contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size()))) << caption;
    }
    auto* password = d.findChild<QLineEdit*>(QStringLiteral("Stream Password"));
    auto* scroll = d.findChild<QScrollArea*>();
    ASSERT_TRUE(password && scroll);
    scroll->ensureWidgetVisible(password);
    // Processing events lets the scroll take effect before the visible region is checked.
    QApplication::processEvents();
    EXPECT_FALSE(password->visibleRegion().isEmpty());
  });
  w->ToolButton(QStringLiteral("O"))->click();
  EXPECT_TRUE(seen);
}

}  // namespace
