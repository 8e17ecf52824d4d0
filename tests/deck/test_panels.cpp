// The deck panels as views: they show what the decks' models hold, a frame later, and hand
// the operator's actions to the decks.
#include <QCheckBox>
#include <QPaintEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "DeckFixture.h"
#include "deck/ui/CentrePanel.h"
#include "deck/ui/CheckOnLoadButton.h"
#include "deck/ui/CrossfadeBar.h"
#include "deck/ui/DeckPanel.h"
#include "deck/ui/DeckPanels.h"
#include "deck/ui/DigitDisplay.h"
#include "deck/ui/DigitStrip.h"
#include "deck/ui/FigureLabel.h"
#include "deck/ui/ViewRefresh.h"

namespace {

constexpr int kWaitMs = 5000;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

class PanelsTest : public DeckFixture {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    panels = std::make_unique<DeckPanels>(D(), window.get());
  }
  void TearDown() override {
    panels.reset();
    window.reset();
  }
  DeckPanel& Panel(int deck) { return *panels->Deck(deck); }
  CentrePanel& Centre() { return *panels->Centre(); }
  // Waits until the panels have drawn what the models hold.
  bool Shows(const std::function<bool()>& done) { return QTest::qWaitFor(done, kWaitMs); }

  std::unique_ptr<QWidget> window;
  std::unique_ptr<DeckPanels> panels;
};

TEST_F(PanelsTest, ShowWhatTheModelsHoldAFrameLater) {
  D().LoadClip(1, QStringLiteral("Song"), QStringLiteral("/m/Song.mp3"));
  Loaded(1, 200, XA_STATE_PLAYING);
  engine.Notify(P(1), XA_MSG_NOTIFY_INPUT_POSITION, 250, 5000);
  D().SetFader(1, 30, false);
  D().SetPitch(1, 1060, false);
  D().ToggleEqualizer(1);
  D().SetAutoCue(1, true);
  D().MoveEqualizerSlider(3, -10);
  D().SetMasterVolume(32760, true);
  D().SetCrossfade(2, 40);
  // Nothing is drawn inside the handler that changed the model.
  EXPECT_EQ(Panel(1).Remaining()->text(), QStringLiteral("00:00:00:00"));
  EXPECT_EQ(Panel(1).Counter()->Text(), QStringLiteral("00:00:00:00"));

  ASSERT_TRUE(Shows([&] { return Panel(1).Counter()->Text() == QLatin1String("00:00:10:00"); }));
  EXPECT_EQ(Panel(1).Remaining()->text(), QStringLiteral("00:03:10:00"));
  EXPECT_EQ(Panel(1).Title()->text(), QStringLiteral("Song"));
  EXPECT_EQ(Panel(1).State()->text(), QStringLiteral("PLAYING"));
  EXPECT_EQ(Panel(1).Position()->maximum(), 5000);
  EXPECT_EQ(Panel(1).Position()->value(), 250);
  EXPECT_EQ(Panel(1).Position()->tickInterval(), 25);
  EXPECT_EQ(Panel(1).Fader()->value(), 30);
  EXPECT_EQ(Panel(1).FaderLabel()->text(), QStringLiteral("-30 db"));
  EXPECT_EQ(Panel(1).Pitch()->value(), 1060);
  EXPECT_EQ(Panel(1).PitchLabel()->text(), QStringLiteral("6"));
  EXPECT_EQ(DeckPanel::IconOf(Panel(1).PitchIndicator()), DeckIcon::PitchAbove);
  EXPECT_EQ(DeckPanel::IconOf(Panel(1).Equalizer()), DeckIcon::EqOff);
  EXPECT_TRUE(Panel(1).AutoCue()->isChecked());
  EXPECT_EQ(Centre().EqualizerSlider(3)->value(), -10);
  EXPECT_EQ(Centre().Master()->value(), 32760);
  EXPECT_EQ(Centre().MasterLabel()->text(), QStringLiteral("-45 db"));
  EXPECT_EQ(Centre().Crossfade(2)->value(), 40);
  EXPECT_EQ(Panel(2).State()->text(), QStringLiteral("CLOSED"));
}

TEST_F(PanelsTest, HandTheOperatorsActionsToTheDecks) {
  engine.devices.clear();  // the monitor button then warns
  Loaded(1, 100, XA_STATE_PLAYING);
  ASSERT_TRUE(Shows([&] { return Panel(1).Position()->maximum() == 2500; }));
  Panel(1).Play()->click();
  EXPECT_EQ(engine.Trace(P(1)), QStringList{"4:0,0,0"});

  engine.Clear();
  QSlider* position = Panel(1).Position();
  position->setSliderDown(true);
  position->setSliderPosition(500);
  position->setSliderPosition(600);
  engine.Notify(P(1), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PAUSED);
  position->setSliderDown(false);
  EXPECT_EQ(engine.Trace(P(1)), QStringList({"4:0,0,0", "6:500,2500,0", "6:600,2500,0", "6:600,2500,0", "3:0,0,0"}));

  engine.Clear();
  Panel(1).Fader()->setValue(20);
  Panel(1).Pitch()->setValue(1040);
  EXPECT_EQ(engine.Trace(P(1)), QStringList({"48:255,80,255", "31:1040,0,0:OUTPUT.DIRECTSOUND.PITCH"}));
  EXPECT_EQ(D().Fader(1), 20);
  EXPECT_EQ(D().Pitch(1), 1040);

  Panel(2).AutoCue()->click();
  EXPECT_TRUE(D().AutoCue(2));
  Panel(2).Equalizer()->click();
  EXPECT_FALSE(D().EqOn(2));
  Panel(1).Monitor()->click();
  EXPECT_EQ(dialogs.messages.size(), 1);

  engine.Clear();
  Centre().EqualizerSlider(3)->setValue(-10);
  const auto eq = engine.Commands(P(1), XA_MSG_SET_CODEC_EQUALIZER);
  ASSERT_EQ(eq.size(), 1u);
  EXPECT_EQ(eq[0].eq[5], 10);
  Centre().Master()->setValue(32760);
  EXPECT_EQ(engine.masterVolume, 32776);
  EXPECT_EQ(D().MasterPosition(), 32760);
  Centre().EqualizerReset()->click();
  EXPECT_EQ(D().Centre().EqualizerSlider(3), 0);

  QSignalSpy open(panels.get(), &DeckPanels::OpenRequested);
  QSignalSpy mix(panels.get(), &DeckPanels::MixClicked);
  Panel(2).Open()->click();
  Centre().Mix()->click();
  ASSERT_EQ(open.size(), 1);
  EXPECT_EQ(open[0][0].toInt(), 2);
  EXPECT_EQ(mix.size(), 1);

  panels->CheckOnLoad()->click();
  EXPECT_TRUE(D().CheckOnLoad());
  D().SetCheckOnLoad(false);
  EXPECT_FALSE(panels->CheckOnLoad()->isChecked());

  Panel(1).Reset()->click();
  EXPECT_EQ(D().StateText(1), QStringLiteral("CLOSED"));
  ASSERT_TRUE(Shows([&] { return Panel(1).State()->text() == QLatin1String("CLOSED"); }));
  EXPECT_EQ(Panel(1).FaderLabel()->text(), QStringLiteral("-20 db"));
  // The sliders show the reset on the view's next frame, which a loaded machine may delay.
  EXPECT_TRUE(Shows([&] { return Centre().EqualizerSlider(3)->value() == 0; }));
}

TEST_F(PanelsTest, APlayingDeckRepaintsItsDisplaysNotThePanelBeneath) {
  window->resize(800, 400);
  Panel(2).move(400, 0);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  Loaded(1, 100, XA_STATE_PLAYING);
  engine.Notify(P(1), XA_MSG_NOTIFY_INPUT_POSITION, 1, 2500);
  QTest::qWait(100);  // the first drawing of everything
  PaintCounter panel(&Panel(1)), remaining(Panel(1).Remaining()), counter(Panel(1).Counter());
  for (int frame = 2; frame < 12; ++frame) {
    engine.Notify(P(1), XA_MSG_NOTIFY_INPUT_POSITION, frame, 2500);
    D().SetFader(1, frame, true);
    QTest::qWait(20);
  }
  ASSERT_TRUE(Shows([&] { return remaining.paints > 0 && counter.paints > 0; }));
  EXPECT_EQ(panel.paints, 0);
}

TEST_F(PanelsTest, PageStepsCountFromTheDecksPosition) {
  Loaded(2, 100, XA_STATE_PLAYING);
  engine.Notify(P(2), XA_MSG_NOTIFY_INPUT_POSITION, 100, 2500);
  QSlider* position = Panel(2).Position();
  ASSERT_TRUE(Shows([&] { return position->maximum() == 2500 && position->value() == 100; }));
  // Three frames on: likely the same pixel, so the slider may still show 100.
  engine.Notify(P(2), XA_MSG_NOTIFY_INPUT_POSITION, 103, 2500);
  QTest::qWait(40);
  engine.Clear();
  position->triggerAction(QAbstractSlider::SliderPageStepAdd);
  engine.Notify(P(2), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PAUSED);
  ASSERT_TRUE(QTest::qWaitFor([&] { return engine.Commands(P(2)).size() >= 3; }, kWaitMs));
  EXPECT_EQ(engine.Trace(P(2)), QStringList({"4:0,0,0", "6:113,2500,0", "3:0,0,0"}));
}

TEST_F(PanelsTest, AnEmptyDecksSliderSpringsBack) {
  QSlider* position = Panel(1).Position();
  position->setRange(1, 100);  // as if the operator could reach further than the deck
  position->setSliderDown(true);
  position->setSliderPosition(60);
  position->setSliderDown(false);
  EXPECT_TRUE(engine.sent.empty());
  ASSERT_TRUE(Shows([&] { return position->value() == 1 && position->maximum() == 1; }));
}

TEST_F(PanelsTest, DecksOutlivingTheirWindowDoNotTouchItsWidgets) {
  EXPECT_EQ(Panel(1).parentWidget(), window.get());
  window.reset();  // the window took the panels with it
  Loaded(1, 100, XA_STATE_PLAYING);
  engine.Notify(P(1), XA_MSG_NOTIFY_INPUT_POSITION, 250, 2500);
  QTest::qWait(50);
  EXPECT_EQ(panels->Deck(1), nullptr);
  panels.reset();
  decks.reset();
  EXPECT_EQ(engine.deleted, 2);
}

TEST_F(PanelsTest, PanelsGoneBeforeTheWindowLeaveItEmpty) {
  panels.reset();
  EXPECT_TRUE(window->findChildren<DeckPanel*>().isEmpty());
  EXPECT_TRUE(window->findChildren<CentrePanel*>().isEmpty());
  Loaded(2, 100, XA_STATE_PLAYING);
  engine.Notify(P(2), XA_MSG_NOTIFY_INPUT_POSITION, 250, 2500);
  QTest::qWait(50);
}

// The time left is the deck's second figure: amber in a playing clip's last 30 seconds,
// red in its last 10; a deck that waits (paused, cued) keeps it plain and its "PAUSED"
// calm.
TEST_F(PanelsTest, TheTimeLeftWarnsAsAPlayingClipNearsItsEnd) {
  const QColor plain(0xf4, 0xf4, 0xf4), amber(0xff, 0xb0, 0x00), red(0xff, 0x40, 0x40);
  struct Case {
    int state;
    uint32_t position;  // of a clip of 100 s, 2500 frames at 25 fps
    QColor colour;
    const char* why;
  };
  const Case cases[] = {
      {XA_STATE_PLAYING, 0, plain, "the whole clip to go"},
      {XA_STATE_PLAYING, 2500 - 30 * 25, plain, "30 s left"},
      {XA_STATE_PLAYING, 2500 - 30 * 25 + 1, amber, "29 s 24 frames left"},
      {XA_STATE_PLAYING, 2500 - 10 * 25, amber, "10 s left"},
      {XA_STATE_PLAYING, 2500 - 10 * 25 + 1, red, "9 s 24 frames left"},
      {XA_STATE_PLAYING, 2499, red, "one frame left"},
      {XA_STATE_PAUSED, 2500 - 5 * 25, plain, "paused: it does not end on air"},
      {XA_STATE_PLAYING, 2500 - 45 * 25, plain, "sought back to 45 s left"},
  };
  D().LoadClip(1, QStringLiteral("Song"), QStringLiteral("/m/Song.mp3"));
  Loaded(1, 100, XA_STATE_PLAYING);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    engine.Notify(P(1), XA_MSG_NOTIFY_PLAYER_STATE, c.state);
    engine.Notify(P(1), XA_MSG_NOTIFY_INPUT_POSITION, int(c.position), 2500);
    const QString left = D().RemainingText(1);
    ASSERT_TRUE(Shows([&] { return Panel(1).Remaining()->text() == left; }));
    EXPECT_EQ(Panel(1).Remaining()->palette().color(QPalette::WindowText), c.colour);
  }
  engine.Notify(P(1), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PAUSED);
  ASSERT_TRUE(Shows([&] { return Panel(1).State()->text() == QLatin1String("PAUSED"); }));
  const QColor paused = Panel(1).State()->palette().color(QPalette::WindowText);
  EXPECT_NE(paused, amber);
  EXPECT_NE(paused, red);
  // Larger than the duration beside it: the figure read after the counter.
  EXPECT_GT(Panel(1).Remaining()->font().pixelSize(), Panel(1).Duration()->font().pixelSize());
}

// A title longer than its label ends in "..." and shows whole as the label's tip.
TEST_F(PanelsTest, LongTitlesAreElidedWithTheWholeTitleAsTip) {
  const QString longTitle = QStringLiteral("The Quite Extraordinarily Long Title Of A Song That Goes On");
  D().LoadClip(1, longTitle, QStringLiteral("/m/long.mp3"));
  D().LoadClip(2, QStringLiteral("Short"), QStringLiteral("/m/Short.mp3"));
  QLabel* title = Panel(1).Title();
  ASSERT_TRUE(Shows([&] { return title->text().endsWith(QChar(0x2026)); }));
  EXPECT_TRUE(longTitle.startsWith(title->text().chopped(1)));
  EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());
  EXPECT_EQ(title->toolTip(), longTitle);
  ASSERT_TRUE(Shows([&] { return Panel(2).Title()->text() == QLatin1String("Short"); }));
  EXPECT_TRUE(Panel(2).Title()->toolTip().isEmpty());
}

// The position slider keeps a tick a second, drawn only while the ticks stand apart: a
// clip of minutes would draw hundreds of lines in a smear at every move of the handle.
TEST_F(PanelsTest, PositionTicksShowOnlyWhileTheyStandApart) {
  struct Case {
    int seconds;
    bool ticks;
  };
  for (const Case& c : {Case{30, true}, Case{300, false}, Case{20, true}}) {
    Loaded(1, c.seconds, XA_STATE_PAUSED);
    QSlider* position = Panel(1).Position();
    ASSERT_TRUE(Shows([&] { return position->maximum() == c.seconds * 25; })) << c.seconds;
    EXPECT_EQ(position->tickInterval(), 25);
    EXPECT_EQ(position->tickPosition() != QSlider::NoTicks, c.ticks) << c.seconds;
  }
}

// Buttons that show only a picture are named for assistive technology.
TEST_F(PanelsTest, IconButtonsCarryAccessibleNames) {
  for (int deck : {1, 2}) {
    const struct {
      QWidget* widget;
      QString name;
    } cases[] = {
        {Panel(deck).Monitor(), QStringLiteral("Monitor Player %1").arg(deck)},
        {Panel(deck).Equalizer(), QStringLiteral("Equalizer Player %1").arg(deck)},
        {Panel(deck).SetCue(), QStringLiteral("Set Cue Player %1").arg(deck)},
        {Panel(deck).PitchIndicator(), QStringLiteral("Pitch Reset Player %1").arg(deck)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.widget->accessibleName(), c.name);
  }
}

TEST(DigitDisplay, MapsCharactersToStripCellsAndSizesItself) {
  EXPECT_EQ(DigitDisplay::CellFor(u'0'), 0);
  EXPECT_EQ(DigitDisplay::CellFor(u'9'), 9);
  EXPECT_EQ(DigitDisplay::CellFor(u':'), 11);
  EXPECT_EQ(DigitDisplay::CellFor(u' '), 10);
  EXPECT_EQ(DigitDisplay::CellFor(u'-'), 10);
  const QPixmap strip = MakeDigitStrip(18, 26);
  DigitDisplay display(strip, 11);
  EXPECT_EQ(display.size(), QSize(11 * 18 + 4, 26 + 4));
  display.SetNumber(42);
  EXPECT_EQ(display.Text(), QStringLiteral("         42"));
  DigitDisplay small(strip, 3);
  small.SetNumber(12345);  // only the cells it has
  EXPECT_EQ(small.Text(), QStringLiteral("345"));
}

// The views of a window redraw together on one tick of their clock; a view marked again
// while it redraws waits for the next tick.
TEST(FrameClock, ViewsDueRedrawTogetherOnOneTick) {
  FrameClock clock;
  QStringList applied;
  ViewRefresh* second = nullptr;
  ViewRefresh first([&](unsigned parts) {
    applied << QStringLiteral("first %1").arg(parts);
    if (parts == 1) first.Mark(8);
  }, clock, nullptr);
  second = new ViewRefresh([&](unsigned parts) { applied << QStringLiteral("second %1").arg(parts); }, clock, nullptr);
  first.Mark(1);
  second->Mark(2);
  second->Mark(4);
  EXPECT_TRUE(applied.isEmpty());
  clock.Tick();
  EXPECT_EQ(applied, (QStringList{"first 1", "second 6"}));
  delete second;  // a view gone while due is passed over
  clock.Tick();
  EXPECT_EQ(applied, (QStringList{"first 1", "second 6", "first 8"}));
  clock.Tick();
  EXPECT_EQ(applied.size(), 3);
}

// Figures that change every frame draw only what changed: the counter its changed cells,
// a crossfade bar only when its filled part moves by a pixel.
TEST(DigitDisplay, RedrawsOnlyTheCellsThatChange) {
  QWidget window;
  const QPixmap strip = MakeDigitStrip(16, 24);
  auto* display = new DigitDisplay(strip, 11, &window);
  display->SetText(QStringLiteral("00:00:10:00"));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(50);
  struct Dirty : QObject {
    QRegion region;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
      return false;
    }
  } dirty;
  display->installEventFilter(&dirty);
  display->SetText(QStringLiteral("00:00:10:01"));  // the last cell only
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dirty.region.isEmpty(); }, kWaitMs));
  EXPECT_EQ(dirty.region.boundingRect(), QRect(2 + 10 * 16, 2, 16, 24));
}

TEST(CrossfadeBar, ClampsAndRedrawsOnlyWhenTheFillMoves) {
  QWidget window;
  auto* bar = new CrossfadeBar(&window);
  bar->setGeometry(0, 0, 52, 10);  // 50 pixels inside: one for two steps
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(50);
  PaintCounter paints(bar);
  struct Case {
    int value, shown;
    bool repaint;
  };
  const Case cases[] = {{1, 1, false}, {2, 2, true}, {3, 3, false}, {150, 100, true}, {-5, 0, true}};
  for (const Case& c : cases) {
    const int before = paints.paints;
    bar->setValue(c.value);
    EXPECT_EQ(bar->value(), c.shown) << c.value;
    QTest::qWait(30);
    EXPECT_EQ(paints.paints > before, c.repaint) << c.value;
  }
}

// The figure's pictures follow its colour: the time left turning red is drawn red.
TEST(FigureLabel, DrawsItsTextInItsCurrentColour) {
  FigureLabel label(QStringLiteral("00:00:09:00"));
  label.resize(130, 24);
  QFont font = label.font();
  font.setPixelSize(18);
  font.setBold(true);
  label.setFont(font);
  label.setAutoFillBackground(true);
  const auto reddest = [&label] {
    const QImage image = label.grab().toImage();
    int best = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        best = std::max(best, c.red() - std::max(c.green(), c.blue()));
      }
    return best;
  };
  QPalette palette = label.palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::white);
  label.setPalette(palette);
  EXPECT_LT(reddest(), 30);
  palette.setColor(QPalette::WindowText, QColor(0xff, 0x40, 0x40));
  label.setPalette(palette);
  EXPECT_GT(reddest(), 150);
  label.setText(QString());
  EXPECT_LT(reddest(), 30);
}
