#include "app/AutomationToggles.h"

#include "adverts/Adverts.h"
#include "platform/ui/Theme.h"
#include "programs/EnsurePlay.h"
#include "programs/ProgramScheduler.h"
#include "station/AutoMix.h"
#include "station/Station.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

QPushButton* Toggle(QWidget* window, const char* caption, const char* tip, const QRect& at) {
  auto* b = new QPushButton(QString::fromLatin1(caption), window);
  b->setCheckable(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolTip(QString::fromLatin1(tip));
  b->setStyleSheet(LampButtonStyle());
  b->setGeometry(at);
  return b;
}

// A lamp in the status line, right of the text.
QLabel* Lamp(QWidget* window, const char* name, const char* text, const char* tip, int x, const char* colour) {
  auto* l = new QLabel(QString::fromLatin1(text), window);
  l->setObjectName(QString::fromLatin1(name));
  l->setToolTip(QString::fromLatin1(tip));
  l->setGeometry(x, 578, 34, 18);
  l->setAlignment(Qt::AlignCenter);
  l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(colour)));
  l->hide();
  return l;
}

// Shows a switch's state on its button without pressing it again.
void ShowChecked(QPushButton* button, bool on) {
  const QSignalBlocker quiet(button);
  button->setChecked(on);
}

// A press asks the station (set); the button then shows what the station is in (isOn),
// also while a question the station asks is open.
template <typename Switch>
void BindSwitch(QPushButton* button, Switch* station, void (Switch::*set)(bool), bool (Switch::*isOn)() const) {
  QObject::connect(button, &QPushButton::toggled, station, [button, station, set, isOn](bool on) {
    ShowChecked(button, (station->*isOn)());
    (station->*set)(on);
    ShowChecked(button, (station->*isOn)());
  });
}

}  // namespace

AutomationToggles::AutomationToggles(Station& station, QWidget* window) : QObject(window), station_(station) {
  loadNext_ = Toggle(window, "LOAD NEXT", "Auto Load next clip", {568, 396, 110, 24});
  mixNext_ = Toggle(window, "MIX NEXT", "Auto Mix next clip", {568, 424, 110, 24});
  adverts_ = Toggle(window, "ADVS", "Advertisments", {568, 452, 110, 24});
  // Under "ADVS", the other two.
  ensurePlay_ = Toggle(window, "EP", "Ensure Play", {568, 480, 54, 24});
  programs_ = Toggle(window, "PRG", "Enable Selected Play Lists Programing", {624, 480, 54, 24});
  ensurePlayLamp_ = Lamp(window, "EnsurePlayIndicator", "EP", "Ensure Play", 646, "#60e060");
  programsLamp_ = Lamp(window, "ProgramsIndicator", "PRG", "Programs Loaded", 684, "#60e060");
  advertsLamp_ = Lamp(window, "AdvertsIndicator", "ADS", "Adverts Enabled", 722, "#50c0ff");

  AutoMix& mix = station.Mix();
  connect(loadNext_, &QPushButton::toggled, &mix, &AutoMix::SetLoadNext);
  connect(mixNext_, &QPushButton::toggled, &mix, &AutoMix::SetMixNext);
  connect(&mix, &AutoMix::togglesChanged, this, &AutomationToggles::ShowMixToggles);
  ShowMixToggles();

  // Each switch has one door: the button's toggled signal, which a mouse click, a key and
  // the accessibility interface's toggle all raise. The button shows only what the station
  // then reports, so a switch the station refuses never shows as on.
  ::Adverts& adverts = station.AdvertSet();
  BindSwitch(adverts_, &adverts, &::Adverts::SetAdvertsEnabled, &::Adverts::AdvertsEnabled);
  connect(&adverts, &::Adverts::advertsEnabledChanged, this, [this](bool on) {
    ShowChecked(adverts_, on);
    advertsLamp_->setVisible(on);
    emit listsChanged();
  });
  ProgramScheduler& programs = station.Programs();
  BindSwitch(programs_, &programs, &ProgramScheduler::SetProgramsEnabled, &ProgramScheduler::ProgramsEnabled);
  connect(&programs, &ProgramScheduler::programsEnabledChanged, this, [this](bool on) {
    ShowChecked(programs_, on);
    programsLamp_->setVisible(on);
    emit listsChanged();
  });
  ::EnsurePlay& ensure = station.Ensure();
  BindSwitch(ensurePlay_, &ensure, &::EnsurePlay::SetEnsurePlay, &::EnsurePlay::EnsurePlayOn);
  connect(&ensure, &::EnsurePlay::ensurePlayChanged, this, [this](bool on) {
    ShowChecked(ensurePlay_, on);
    ensurePlayLamp_->setVisible(on);
  });
}

bool AutomationToggles::AdvertsLampShown() const { return !advertsLamp_->isHidden(); }
bool AutomationToggles::ProgramsLampShown() const { return !programsLamp_->isHidden(); }
bool AutomationToggles::EnsurePlayLampShown() const { return !ensurePlayLamp_->isHidden(); }

void AutomationToggles::ShowMixToggles() {
  const AutoMix& mix = station_.Mix();
  const QSignalBlocker a(loadNext_);
  const QSignalBlocker b(mixNext_);
  loadNext_->setChecked(mix.LoadNext());
  // Automatic mixing needs automatic loading: MIX NEXT waits for LOAD NEXT.
  mixNext_->setEnabled(mix.MixNextEnabled());
  mixNext_->setChecked(mix.MixNextShown());
}
