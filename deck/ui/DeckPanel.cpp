/*
 * Builds one deck's fixed-size panel of absolutely placed widgets and keeps it a view of that
 * deck's DeckModel. The operator's actions go to Decks by deck number; the sliders and the
 * auto-cue box also mark their part on the ViewRefresh, so the next Apply shows what the model
 * made of the action. Apply takes a bitmask of changed parts, writes only those and skips writes
 * that would not change what is shown, blocking signals where a write would otherwise reach Decks
 * again. Icon buttons carry their current DeckIcon in a dynamic property so Apply can compare
 * before swapping pictures.
 */
#include "deck/ui/DeckPanel.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

#include "deck/DeckModel.h"
#include "deck/Decks.h"
#include "formats/TimeText.h"
#include "deck/ui/DeckIcons.h"
#include "deck/ui/DigitDisplay.h"
#include "deck/ui/FigureLabel.h"
#include "deck/ui/PanelFill.h"
#include "deck/ui/ViewRefresh.h"

namespace {

// The dynamic property under which ShowIcon stores a button's icon as an int and IconOf reads it
// back.
constexpr char kIconProperty[] = "deckIcon";

const QColor kTimeText(0xe0, 0xe0, 0xe0);
const QColor kTimeLeft(0xf4, 0xf4, 0xf4);
const QColor kSoonAmber(0xff, 0xb0, 0x00);
const QColor kEndingRed(0xff, 0x40, 0x40);
const QColor kCalm(0x8c, 0xc8, 0xff);

// Fonts and colours are set, not style sheets: the labels that change every frame then
// draw with the plain style, which costs the station a good deal less.
void Look(QLabel* label, int pixelSize, bool bold, const QColor& colour, bool mono = true) {
  QFont font = label->font();
  // Monospaced figures keep their width as they change, so times do not jitter sideways.
  if (mono) {
    font.setFamily(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
  }
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

void Colour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  // Called at every state and time-left change: a palette is set only when its text colour really
  // differs.
  if (palette.color(QPalette::WindowText) == colour) return;
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

QLabel* TimeLabel(QWidget* parent, const QRect& geometry, Qt::Alignment align, bool everyFrame = false) {
  const QString zero = QString::fromLatin1(timetext::kUnmeasured);
  // Labels that change every frame are FigureLabels; all start with the unmeasured time text until
  // Apply fills them.
  QLabel* label = everyFrame ? new FigureLabel(zero, parent) : new QLabel(zero, parent);
  label->setGeometry(geometry);
  // A fixed size: a new text then asks nothing of the panel's layout.
  label->setFixedSize(geometry.size());
  label->setAlignment(align | Qt::AlignVCenter);
  Look(label, 12, false, kTimeText);
  return label;
}

QPushButton* Button(const QString& caption, QWidget* parent, const QRect& geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(geometry);
  button->setFocusPolicy(Qt::NoFocus);  // the keyboard map keeps the focus elsewhere
  return button;
}

QToolButton* IconButton(QWidget* parent, const QRect& geometry, DeckIcon icon) {
  auto* button = new QToolButton(parent);
  button->setGeometry(geometry);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setIconSize(QSize(20, 20));
  // Through ShowIcon so the icon is recorded for IconOf from the start.
  DeckPanel::ShowIcon(button, icon);
  return button;
}

// Vertical scales read 0 (or the minimum) at the top, like a console fader.
QSlider* VerticalSlider(QWidget* parent, const QRect& geometry, int min, int max, int start, int tick) {
  auto* slider = new QSlider(Qt::Vertical, parent);
  slider->setGeometry(geometry);
  slider->setInvertedAppearance(true);
  slider->setRange(min, max);
  slider->setValue(start);
  slider->setTickInterval(tick);
  slider->setTickPosition(QSlider::TicksRight);
  slider->setSingleStep(1);
  slider->setFocusPolicy(Qt::NoFocus);
  return slider;
}

// Text widgets are set only when their text changes: each set is a relayout and a repaint.
void Show(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
}

// A text too long for its label ends in "..." and the whole of it is the label's tip.
void ShowElided(QLabel* label, const QString& text) {
  // Elided to the label's full width with the label's own font.
  const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, label->width());
  Show(label, shown);
  // An empty tip when the whole text fits, which also clears a tip left by an earlier longer text.
  const QString tip = shown == text ? QString() : text;
  if (label->toolTip() != tip) label->setToolTip(tip);
}

void ShowSlider(QSlider* slider, int value) {
  // Blocked so a value written from the model does not emit valueChanged into Decks.
  const QSignalBlocker block(slider);
  slider->setValue(value);
}

// A clip of minutes has many frames to a pixel of the position slider, and a slider
// repaints on every new value: a value that leaves the handle where it is is not shown.
bool HandleMoves(const QSlider* slider, int value) {
  // span is how far in pixels the handle can travel: the slider's width less the handle's length.
  // Over a span of 180 px, a range of 1 to 9000 gives 50 values per pixel, so only about one new
  // value in 50 moves the handle. A slider not yet sized (span 0 or less) falls back to comparing
  // values.
  const int span = slider->width() - slider->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, slider);
  if (span <= 0) return value != slider->value();
  const int min = slider->minimum(), max = slider->maximum();
  return QStyle::sliderPositionFromValue(min, max, value, span) !=
         QStyle::sliderPositionFromValue(min, max, slider->value(), span);
}

// A tick a second is a grey smear under the slider of a clip of minutes, hundreds of lines
// drawn again whenever the handle moves: the ticks show only while they stand apart.
void ShowTicksIfApart(QSlider* slider) {
  const int span = slider->maximum() - slider->minimum();
  // ticks is how many tick intervals fit the range; with no interval, or a range shorter than one,
  // it is 0 and the ticks count as apart.
  const int ticks = slider->tickInterval() > 0 ? span / slider->tickInterval() : 0;
  // At least 4 px per tick: on a 204 px slider a range of 9000 with ticks every 25 gives 360 ticks
  // and none are shown, while ticks every 1500 give 6 ticks 34 px apart.
  const bool apart = ticks <= 0 || slider->width() / std::max(ticks, 1) >= 4;
  slider->setTickPosition(apart ? QSlider::TicksBelow : QSlider::NoTicks);
}

// A deck that waits with its clip cued is calm, not a warning: amber and red are kept for
// the time left.
QColor StateColour(const QString& text) {
  // Matched on the exact texts; any other text, the empty one included, is grey.
  if (text == QLatin1String("PLAYING")) return QColor(0x40, 0xe0, 0x60);
  if (text == QLatin1String("PAUSED")) return kCalm;
  if (text == QLatin1String("EOF")) return kEndingRed;
  return QColor(0x9a, 0x9a, 0x9a);
}

}  // namespace

// decks.Model(deck) is dereferenced, so deck must be a number Decks holds a model for.
DeckPanel::DeckPanel(int deck, Decks& decks, const QPixmap& digitStrip, FrameClock& frames, QWidget* parent)
    : QGroupBox(QStringLiteral("PLAYER %1").arg(deck), parent),
      deck_(deck),
      decks_(decks),
      model_(*decks.Model(deck)) {
  setFixedSize(212, 330);
  BuildDisplays(digitStrip);
  BuildTransport();
  BuildLevels();
  ShowFills();
  Apply(DeckModel::kAll);
  refresh_ = new ViewRefresh([this](unsigned parts) { Apply(parts); }, frames, this);
  connect(&model_, &DeckModel::Changed, refresh_, &ViewRefresh::Mark);
  Connect();
}

void DeckPanel::BuildDisplays(const QPixmap& digitStrip) {
  const QString player = QStringLiteral(" Player %1").arg(deck_);
  counter_ = new DigitDisplay(digitStrip, 11, this);
  counter_->move(4, 20);
  counter_->setAccessibleName(QStringLiteral("Elapsed") + player);
  monitor_ = IconButton(this, QRect(128, 246, 24, 24), DeckIcon::MonitorMain);
  monitor_->setToolTip(QStringLiteral("Monitor"));
  monitor_->setAccessibleName(QStringLiteral("Monitor") + player);
  eq_ = IconButton(this, QRect(158, 246, 24, 24), DeckIcon::EqOn);
  eq_->setToolTip(QStringLiteral("Equalizer On/Off"));
  eq_->setAccessibleName(QStringLiteral("Equalizer") + player);
  loadLamp_ = new QLabel(this);
  loadLamp_->setGeometry(188, 250, 16, 16);
  loadLamp_->setToolTip(QStringLiteral("Clip loaded"));
  loadLamp_->setAccessibleName(QStringLiteral("Clip loaded") + player);
  // The time left is the figure watched most after the counter: large, and coloured as
  // the end nears.
  remaining_ = TimeLabel(this, QRect(4, 50, 128, 24), Qt::AlignLeft, true);
  Look(remaining_, 18, true, kTimeLeft);
  remaining_->setToolTip(QStringLiteral("Remaining"));
  remaining_->setAccessibleName(QStringLiteral("Remaining") + player);
  duration_ = TimeLabel(this, QRect(132, 50, 76, 24), Qt::AlignRight);
  Look(duration_, 11, false, QColor(0xa8, 0xa8, 0xa8));
  duration_->setToolTip(QStringLiteral("Duration"));
  duration_->setAccessibleName(QStringLiteral("Duration") + player);
  title_ = new QLabel(this);
  title_->setGeometry(4, 76, 204, 18);
  Look(title_, 12, true, QColor(0xf0, 0xf0, 0xf0), false);
  title_->setAccessibleName(QStringLiteral("Title") + player);
  state_ = new QLabel(this);
  state_->setGeometry(4, 95, 204, 18);
  // Starts in the grey StateColour gives an empty text; Apply recolours it together with each new
  // state text.
  Look(state_, 15, true, StateColour(QString()), false);
  next_ = new QLabel(this);
  next_->setGeometry(4, 114, 204, 16);
  Look(next_, 11, false, kCalm, false);
  next_->setAccessibleName(QStringLiteral("Next") + player);
}

void DeckPanel::BuildTransport() {
  const QString player = QStringLiteral(" Player %1").arg(deck_);
  position_ = new QSlider(Qt::Horizontal, this);
  position_->setGeometry(4, 131, 204, 20);
  // An empty range until the model gives the clip's length; Apply then sets it to 1 to
  // PositionMax.
  position_->setRange(1, 1);
  position_->setSingleStep(1);
  position_->setTickPosition(QSlider::TicksBelow);
  position_->setFocusPolicy(Qt::NoFocus);
  position_->setAccessibleName(QStringLiteral("Position") + player);
  stepBack_ = Button(QStringLiteral("<<"), this, QRect(4, 154, 30, 22));
  cueMark_ = TimeLabel(this, QRect(38, 154, 88, 22), Qt::AlignLeft);
  cueMark_->setAccessibleName(QStringLiteral("Cue mark") + player);
  setCue_ = IconButton(this, QRect(130, 154, 24, 22), DeckIcon::SetCue);
  setCue_->setToolTip(QStringLiteral("Set Cue"));
  setCue_->setAccessibleName(QStringLiteral("Set Cue") + player);
  stepForward_ = Button(QStringLiteral(">>"), this, QRect(178, 154, 30, 22));
  play_ = Button(QStringLiteral("PLAY"), this, QRect(4, 180, 60, 28));
  cue_ = Button(QStringLiteral("Cue"), this, QRect(68, 180, 48, 28));
  open_ = Button(QStringLiteral("Open"), this, QRect(120, 180, 48, 28));
  reset_ = Button(QStringLiteral("P"), this, QRect(172, 180, 36, 28));
  reset_->setToolTip(QStringLiteral("Reset Player"));
  reset_->setAccessibleName(QStringLiteral("Reset") + player);
  stepBack_->setAccessibleName(QStringLiteral("Frame back") + player);
  stepForward_->setAccessibleName(QStringLiteral("Frame forward") + player);
}

void DeckPanel::BuildLevels() {
  const QString player = QStringLiteral(" Player %1").arg(deck_);
  fader_ = VerticalSlider(this, QRect(10, 214, 28, 92), 0, 100, 100, 3);
  fader_->setToolTip(QStringLiteral("Volume"));
  fader_->setAccessibleName(QStringLiteral("Volume") + player);
  faderLabel_ = new FigureLabel(QString(), this);
  faderLabel_->setGeometry(2, 308, 44, 16);  // inside the frame: it paints its own background
  faderLabel_->setFixedSize(faderLabel_->size());
  faderLabel_->setAlignment(Qt::AlignCenter);
  pitch_ = VerticalSlider(this, QRect(64, 214, 28, 92), DeckModel::kPitchMin, DeckModel::kPitchMax,
                          DeckModel::kPitchNormal, 10);
  pitch_->setToolTip(QStringLiteral("Pitch"));
  pitch_->setAccessibleName(QStringLiteral("Pitch") + player);
  pitchLabel_ = new QLabel(this);
  pitchLabel_->setGeometry(54, 308, 48, 16);
  pitchLabel_->setAlignment(Qt::AlignCenter);
  pitchIndicator_ = IconButton(this, QRect(98, 246, 24, 24), DeckIcon::PitchNormal);
  pitchIndicator_->setToolTip(QStringLiteral("Pitch Reset"));
  pitchIndicator_->setAccessibleName(QStringLiteral("Pitch Reset") + player);
  autoCue_ = new QCheckBox(QStringLiteral("C"), this);
  autoCue_->setGeometry(132, 216, 44, 22);
  autoCue_->setToolTip(QStringLiteral("AUTO CUE"));
  autoCue_->setAccessibleName(QStringLiteral("AUTO CUE") + player);
  autoCue_->setFocusPolicy(Qt::NoFocus);
}

void DeckPanel::Connect() {
  Decks& d = decks_;
  // The deck number is copied so every slot captures it by value.
  const int deck = deck_;
  connect(play_, &QPushButton::clicked, this, [&d, deck] { d.PlayPause(deck); });
  connect(reset_, &QPushButton::clicked, this, [&d, deck] { d.Reset(deck); });
  connect(cue_, &QPushButton::clicked, this, [&d, deck] { d.CueToMark(deck, false); });
  connect(setCue_, &QToolButton::clicked, this, [&d, deck] { d.SetCueMark(deck); });
  connect(stepBack_, &QPushButton::clicked, this, [&d, deck] { d.Step(deck, -1); });
  connect(stepForward_, &QPushButton::clicked, this, [&d, deck] { d.Step(deck, 1); });
  // Open does not go to Decks: the number is handed on to whoever chooses the clip.
  connect(open_, &QPushButton::clicked, this, [this] { emit OpenClicked(deck_); });
  // The slider shows what the deck made of each action: an empty deck's slider springs back.
  connect(position_, &QSlider::sliderPressed, this, [&d, deck] { d.PressPosition(deck); });
  connect(position_, &QSlider::sliderMoved, this, [this, &d, deck](int v) {
    d.DragPosition(deck, v);
    refresh_->Mark(DeckModel::kPosition);
  });
  connect(position_, &QSlider::sliderReleased, this, [this, &d, deck] {
    d.ReleasePosition(deck);
    refresh_->Mark(DeckModel::kPosition);
  });
  connect(position_, &QSlider::actionTriggered, this, [this, &d, deck](int action) {
    // actionTriggered fires for steps from the groove, wheel or keys; a drag (SliderMove) is
    // handled by sliderMoved, so it is left out here.
    if (action == QAbstractSlider::SliderMove || action == QAbstractSlider::SliderNoAction) return;
    // The step counts from the deck's position; the slider may show it only to the pixel.
    d.StepPosition(deck, model_.Position() + position_->sliderPosition() - position_->value());
    refresh_->Mark(DeckModel::kPosition);
  });
  connect(fader_, &QSlider::valueChanged, this, [this, &d, deck](int v) {
    // Apply writes the fader through ShowSlider with signals blocked, so this fires only for the
    // operator's moves.
    d.MoveFader(deck, v);
    refresh_->Mark(DeckModel::kFader);
  });
  connect(pitch_, &QSlider::valueChanged, this, [this, &d, deck](int v) {
    d.SetPitch(deck, v, false);
    refresh_->Mark(DeckModel::kPitch);
  });
  connect(pitchIndicator_, &QToolButton::clicked, this, [&d, deck] { d.ResetPitch(deck); });
  connect(monitor_, &QToolButton::clicked, this, [&d, deck] { d.ToggleMonitor(deck); });
  connect(eq_, &QToolButton::clicked, this, [&d, deck] { d.ToggleEqualizer(deck); });
  // Toggled, not clicked: a key or the accessibility interface toggles the box too.
  connect(autoCue_, &QCheckBox::toggled, this, [this, &d, deck](bool on) {
    d.SetAutoCue(deck, on);
    refresh_->Mark(DeckModel::kAutoCue);
  });
}

void DeckPanel::Apply(unsigned parts) {
  const DeckModel& m = model_;
  // The text is compared first; the colour is set only with a new text and always follows it.
  if ((parts & DeckModel::kState) && state_->text() != m.StateText()) {
    state_->setText(m.StateText());
    Colour(state_, StateColour(m.StateText()));
  }
  if (parts & DeckModel::kElapsed) counter_->SetText(m.CounterText());
  if (parts & DeckModel::kRemaining) Show(remaining_, m.RemainingText());
  // The time-left colour depends on the time left, the state and whether a clip is measured, so a
  // change in any of the three re-evaluates it.
  if (parts & (DeckModel::kRemaining | DeckModel::kState | DeckModel::kPositionRange)) ShowTimeLeft();
  if (parts & DeckModel::kDuration) Show(duration_, m.DurationText());
  if (parts & DeckModel::kTitle) ShowElided(title_, m.Title());
  if (parts & DeckModel::kCueMark) Show(cueMark_, m.CueMarkText());
  if (parts & (DeckModel::kPosition | DeckModel::kPositionRange)) {
    const QSignalBlocker block(position_);
    // A new range or tick interval (a new clip) resets the scale and always writes the position,
    // since the handle's place under the old range means nothing; otherwise the value is written
    // only when the handle would move.
    if (position_->maximum() != m.PositionMax() || position_->tickInterval() != m.PositionTick()) {
      position_->setRange(1, m.PositionMax());
      position_->setTickInterval(m.PositionTick());
      ShowTicksIfApart(position_);
      position_->setValue(m.Position());
    } else if (HandleMoves(position_, m.Position())) {
      position_->setValue(m.Position());
    }
  }
  if (parts & DeckModel::kFader) {
    ShowSlider(fader_, m.Fader());
    Show(faderLabel_, m.FaderLabel());
  }
  if (parts & DeckModel::kPitch) {
    ShowSlider(pitch_, m.Pitch());
    Show(pitchLabel_, m.PitchLabel());
    // Compared through the stored property, so the picture is not set again at every pitch mark.
    if (IconOf(pitchIndicator_) != m.PitchIcon()) ShowIcon(pitchIndicator_, m.PitchIcon());
  }
  if ((parts & DeckModel::kMonitor) && IconOf(monitor_) != m.MonitorIcon()) ShowIcon(monitor_, m.MonitorIcon());
  if ((parts & DeckModel::kEqualizer) && IconOf(eq_) != m.EqualizerIcon()) ShowIcon(eq_, m.EqualizerIcon());
  if (parts & DeckModel::kAutoCue) {
    // Blocked so the box's toggled slot does not send the model's own value back to SetAutoCue.
    const QSignalBlocker block(autoCue_);
    autoCue_->setChecked(m.AutoCue());
  }
  if (parts & DeckModel::kLoadLamp) {
    loadLamp_->setStyleSheet(
        m.LoadPicture() ? QStringLiteral("background: #40ff60; border: 1px solid #a0ffa0; border-radius: 8px;")
                        : QStringLiteral("background: #103018; border: 1px solid #305038; border-radius: 8px;"));
  }
}

void DeckPanel::ShowTimeLeft() {
  // Only a clip that plays can end on air; a cued or paused one waits for the operator.
  int warning = 0;
  // A range still at its start value of 1 means no measured clip, so there is nothing to warn of.
  if (model_.State() == PlayerState::Playing && model_.PositionMax() > 1) {
    const int left = model_.RemainingSeconds();
    // Under 10 seconds is level 2 (red), under 30 level 1 (amber): 25 s left gives amber, 9 s red.
    warning = left < 10 ? 2 : left < 30 ? 1 : 0;
  }
  // The colour is touched only when the level changes from the one last shown.
  if (warning == timeLeftWarning_) return;
  timeLeftWarning_ = warning;
  Colour(remaining_, warning == 2 ? kEndingRed : warning == 1 ? kSoonAmber : kTimeLeft);
}

// The next clip's text comes from the caller, not from the deck's model.
void DeckPanel::ShowNextClip(const QString& text) { ShowElided(next_, text); }

void DeckPanel::ShowFills() {
  // A palette or style change can arrive during construction; pitchLabel_ is the last of the
  // filled widgets to be created, so while it is null the fills wait.
  if (!pitchLabel_) return;  // still being built
  FillLikePanel(*this, {remaining_, duration_, title_, state_, next_, cueMark_, position_, fader_, faderLabel_, pitch_,
                        pitchLabel_});
}

void DeckPanel::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) ShowFills();
}

void DeckPanel::ShowIcon(QToolButton* button, DeckIcon icon) {
  button->setIcon(DeckIconPicture(icon));
  // Stored as an int property beside the picture, since the picture itself cannot be compared
  // cheaply.
  button->setProperty(kIconProperty, static_cast<int>(icon));
}

DeckIcon DeckPanel::IconOf(const QToolButton* button) {
  // A button never given an icon has no property, and toInt then gives 0.
  return static_cast<DeckIcon>(button->property(kIconProperty).toInt());
}
