// The stream in the window: the Options "Stream" group typed into and applied reaches the
// settings and the running stream, whose status shows in the status line and on the
// STREAM lamp (hidden while off, amber with the reason while it cannot connect).
#include "LoopbackPort.h"

#include "app/MainWindow.h"
#include "app/StationFixture.h"
#include "app/Streaming.h"
#include "audio/OutputTap.h"
#include "options/ui/OptionsDialog.h"
#include "stream/ui/StreamLamp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs fill on the Options dialog once it shows, then presses APPLY and EXIT.
void WhenOptionsShown(const std::function<void(OptionsDialog&)>& fill) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, fill] {
    auto* d = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    fill(*d);
    d->Button(QStringLiteral("APPLY"))->click();
    d->reject();
  });
  poll->start();
}

template <typename W>
W* Field(OptionsDialog& d, const char* name) {
  return d.findChild<W*>(QString::fromLatin1(name));
}

void Type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

TEST(StreamWindow, TheStreamGroupAppliedReachesTheStreamAndItsStatusShows) {
  TestStation s;
  s.dialogs.defaultAnswer = Dialogs::Answer::Ok;
  auto w = s.Open();
  OutputTap tap;
  Streaming streaming(*w, *s.ctx, tap);
  streaming.ApplySettings();
  QTest::qWait(200);
  EXPECT_FALSE(streaming.Lamp().isVisibleTo(w.get())) << "off by default: no lamp";

  const int port = FreeLoopbackPort();
  WhenOptionsShown([&](OptionsDialog& d) {
    for (auto list : {OptionsModel::List::MainOut, OptionsModel::List::Monitor}) {
      d.ListOf(list)->setCurrentIndex(0);
      emit d.ListOf(list)->activated(0);
    }
    EXPECT_EQ(Field<QLineEdit>(d, "Stream Password")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Field<QLineEdit>(d, "Stream Mount")->text(), QStringLiteral("/live"));
    Field<QCheckBox>(d, "Stream Enabled")->click();
    Type(Field<QLineEdit>(d, "Stream Host"), QStringLiteral("127.0.0.1"));
    Field<QSpinBox>(d, "Stream Port")->setValue(port);
    Type(Field<QLineEdit>(d, "Stream Password"), QStringLiteral("letmein"));
    QComboBox* format = Field<QComboBox>(d, "Stream Format");
    format->setCurrentIndex(format->findText(QStringLiteral("OPUS")));
    emit format->activated(format->currentIndex());
    EXPECT_TRUE(d.Button(QStringLiteral("APPLY"))->isEnabled());
  });
  w->StationState().Commands().Run(ConsoleCommand::Options);

  EXPECT_EQ(s.settings.ReadSettingValue(QStringLiteral("Stream Enabled")), QStringLiteral("1"));
  EXPECT_EQ(s.settings.ReadSettingValue(QStringLiteral("Stream Host")), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(s.settings.ReadSettingValue(QStringLiteral("Stream Port")), QString::number(port));
  EXPECT_EQ(s.settings.ReadSettingValue(QStringLiteral("Stream Password")), QStringLiteral("letmein"));
  EXPECT_EQ(s.settings.ReadSettingValue(QStringLiteral("Stream Format")), QStringLiteral("OPUS"));

  // Nothing listens at the port: the stream says so and waits to try again.
  QElapsedTimer t;
  t.start();
  while (w->StatusText() != QStringLiteral("Stream: host unreachable") && t.elapsed() < 20000) QTest::qWait(20);
  EXPECT_EQ(w->StatusText(), QStringLiteral("Stream: host unreachable"));
  const StreamLamp& lamp = streaming.Lamp();
  EXPECT_TRUE(lamp.isVisibleTo(w.get()));
  EXPECT_EQ(lamp.text(), QStringLiteral("STREAM"));
  EXPECT_TRUE(lamp.toolTip().startsWith(QStringLiteral("Stream: host unreachable, retrying in ")))
      << lamp.toolTip().toStdString();
  EXPECT_TRUE(lamp.styleSheet().contains(QStringLiteral("#ffb000"))) << "amber while it cannot connect";
  EXPECT_FALSE(lamp.toolTip().contains(QStringLiteral("letmein")));
  // The lamp sits in the status line, clear of the station's own lamps.
  EXPECT_EQ(lamp.geometry().y(), 578);
  EXPECT_LE(lamp.geometry().right(), 646);
}

}  // namespace
