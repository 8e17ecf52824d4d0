// One deck's controls and displays, laid out for the 800 x 600 console (212 x 330: beside the
// 230-pixel songs list there are 570 pixels for two decks and the centre).
// A view of the deck's model: it redraws the parts the model says changed, at most once a
// display frame, and hands every operator action to the decks. It keeps no deck state.
//
// What an operator watches most comes first: the counter, then the time left in large
// figures that turn amber in a clip's last 30 seconds and red in its last 10 while it
// plays; while this deck is on air, the clip that comes next ("Next: title (3:15)"), as
// the window's view of the on-air events gives it.
#pragma once

#include <QGroupBox>

#include "deck/DeckIcon.h"

class Decks;
class DeckModel;
class DigitDisplay;
class FrameClock;
class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;
class ViewRefresh;

class DeckPanel : public QGroupBox {
  Q_OBJECT
 public:
  // deck: 1 or 2. decks must outlive the panel (or the panel is deleted first), and so
  // must the frame clock it redraws by.
  DeckPanel(int deck, Decks& decks, const QPixmap& digitStrip, FrameClock& frames, QWidget* parent = nullptr);

  int DeckNumber() const { return deck_; }

  // Shows a picture on one of the icon buttons and remembers which one it is.
  static void ShowIcon(QToolButton* button, DeckIcon icon);
  static DeckIcon IconOf(const QToolButton* button);

  DigitDisplay* Counter() const { return counter_; }
  QLabel* Remaining() const { return remaining_; }
  QLabel* Duration() const { return duration_; }
  QLabel* Title() const { return title_; }
  // "Next: title (m:ss)": the clip that comes next, shown on the deck on air.
  QLabel* Next() const { return next_; }
  // Shows the next clip's line ("" for none); a line too long ends in "...".
  void ShowNextClip(const QString& text);
  QLabel* State() const { return state_; }
  QLabel* CueMark() const { return cueMark_; }
  QLabel* LoadLamp() const { return loadLamp_; }
  QSlider* Position() const { return position_; }
  QPushButton* Play() const { return play_; }
  QPushButton* Cue() const { return cue_; }
  QPushButton* Open() const { return open_; }
  QPushButton* Reset() const { return reset_; }
  QPushButton* StepBack() const { return stepBack_; }
  QPushButton* StepForward() const { return stepForward_; }
  QToolButton* SetCue() const { return setCue_; }
  QCheckBox* AutoCue() const { return autoCue_; }
  QSlider* Fader() const { return fader_; }
  QLabel* FaderLabel() const { return faderLabel_; }
  QSlider* Pitch() const { return pitch_; }
  QLabel* PitchLabel() const { return pitchLabel_; }
  QToolButton* PitchIndicator() const { return pitchIndicator_; }
  QToolButton* Monitor() const { return monitor_; }
  QToolButton* Equalizer() const { return eq_; }

 signals:
  // "Open": the main window asks for the file.
  void OpenClicked(int deck);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void ShowFills();
  void BuildDisplays(const QPixmap& digitStrip);
  void BuildTransport();
  void BuildLevels();
  void Connect();
  // Redraws the parts of the model named (DeckModel::Part bits).
  void Apply(unsigned parts);
  void ShowTimeLeft();

  int deck_;
  Decks& decks_;
  const DeckModel& model_;
  ViewRefresh* refresh_ = nullptr;
  DigitDisplay* counter_ = nullptr;
  QLabel* remaining_ = nullptr;
  QLabel* duration_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* next_ = nullptr;
  // The time left's warning as drawn (0 none, 1 amber, 2 red): its colour changes only
  // when the warning does.
  int timeLeftWarning_ = -1;
  QLabel* state_ = nullptr;
  QLabel* cueMark_ = nullptr;
  QSlider* position_ = nullptr;
  QPushButton* play_ = nullptr;
  QPushButton* cue_ = nullptr;
  QPushButton* open_ = nullptr;
  QPushButton* reset_ = nullptr;
  QPushButton* stepBack_ = nullptr;
  QPushButton* stepForward_ = nullptr;
  QToolButton* setCue_ = nullptr;
  QCheckBox* autoCue_ = nullptr;
  QSlider* fader_ = nullptr;
  QLabel* faderLabel_ = nullptr;
  QSlider* pitch_ = nullptr;
  QLabel* pitchLabel_ = nullptr;
  QToolButton* pitchIndicator_ = nullptr;
  QToolButton* monitor_ = nullptr;
  QToolButton* eq_ = nullptr;
  QLabel* loadLamp_ = nullptr;
};
