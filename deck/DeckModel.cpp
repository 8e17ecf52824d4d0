/*
 * Holds what one deck shows and reports each change. Every setter compares the new value with the
 * stored one, stores it (clamped where the control has a scale) and emits Changed with the bit of
 * the part that moved, so a panel redraws only that part. The plain text fields share SetText; the
 * rest repeat the same compare, store and emit steps. Two static helpers turn a fader position
 * into its label and a time text into whole seconds.
 */
#include "deck/DeckModel.h"

#include <algorithm>

#include "formats/TimeText.h"

// The time texts copy counter_, which declaration order initializes first, so all of them start as
// the unmeasured text.
DeckModel::DeckModel(int deck, QObject* parent)
    : QObject(parent),
      deck_(deck),
      stateText_(::StateText(PlayerState::None)),
      counter_(QString::fromLatin1(timetext::kUnmeasured)),
      elapsed_(counter_),
      remaining_(counter_),
      duration_(counter_),
      cueMark_(counter_),
      pitchLabel_(QStringLiteral("0")) {}

QString DeckModel::FaderLabelText(int position) {
  // For example, 12 gives "-12 db", while 96 to 100 all give "oo".
  return position < 96 ? QString::asprintf("-%d db", position) : QStringLiteral("oo");
}

int DeckModel::WholeSeconds(const QString& text) {
  if (!timetext::IsDurationText(text)) return 0;
  // Each field is two digits at offsets 0, 3 and 6, and the frames are left out, so "01:02:03:24"
  // gives 3600 + 120 + 3 = 3723.
  const auto field = [&text](int at) { return QStringView(text).mid(at, 2).toInt(); };
  return field(0) * 3600 + field(3) * 60 + field(6);
}

void DeckModel::SetText(QString& field, const QString& text, Part part) {
  if (field == text) return;
  field = text;
  emit Changed(part);
}

void DeckModel::SetState(PlayerState state) {
  if (state_ == state) return;
  state_ = state;
  emit Changed(kState);
}

void DeckModel::SetStateText(const QString& text) { SetText(stateText_, text, kState); }

void DeckModel::SetElapsed(const QString& text) {
  // The counter and the elapsed copy are set together, and the early return needs both to match
  // because a reset can clear the copy while the counter keeps its time.
  if (counter_ == text && elapsed_ == text) return;
  counter_ = elapsed_ = text;
  emit Changed(kElapsed);
}

void DeckModel::SetElapsedCopy(const QString& text) { SetText(elapsed_, text, kElapsed); }
void DeckModel::SetRemaining(const QString& text) { SetText(remaining_, text, kRemaining); }
void DeckModel::SetDuration(const QString& text) { SetText(duration_, text, kDuration); }
void DeckModel::SetTitle(const QString& text) { SetText(title_, text, kTitle); }
void DeckModel::SetCueMark(const QString& text) { SetText(cueMark_, text, kCueMark); }

void DeckModel::SetPosition(int frame) {
  // Clamping happens before the comparison, so 0 or any frame past the range lands on an end of
  // 1..positionMax_.
  frame = std::clamp(frame, 1, positionMax_);
  if (position_ == frame) return;
  position_ = frame;
  emit Changed(kPosition);
}

void DeckModel::SetPositionRange(int max, int tick) {
  // A max below 1 becomes 1, keeping the slider's lower bound; when the range shrinks below the
  // position, the position is pulled down and both bits go out in one Changed.
  max = std::max(max, 1);
  if (positionMax_ == max && positionTick_ == tick) return;
  positionMax_ = max;
  positionTick_ = tick;
  unsigned parts = kPositionRange;
  if (position_ > max) {
    position_ = max;
    parts |= kPosition;
  }
  emit Changed(parts);
}

void DeckModel::SetFader(int position) {
  position = std::clamp(position, 0, kFaderMax);
  if (fader_ == position) return;
  fader_ = position;
  emit Changed(kFader);
}

void DeckModel::SetPitch(int position) {
  position = std::clamp(position, kPitchMin, kPitchMax);
  if (pitch_ == position) return;
  pitch_ = position;
  emit Changed(kPitch);
}

void DeckModel::SetPitchLabel(const QString& text) { SetText(pitchLabel_, text, kPitch); }

void DeckModel::SetPitchIcon(DeckIcon icon) {
  if (pitchIcon_ == icon) return;
  pitchIcon_ = icon;
  emit Changed(kPitch);
}

void DeckModel::SetMonitorIcon(DeckIcon icon) {
  if (monitorIcon_ == icon) return;
  monitorIcon_ = icon;
  emit Changed(kMonitor);
}

void DeckModel::SetEqualizerIcon(DeckIcon icon) {
  if (eqIcon_ == icon) return;
  eqIcon_ = icon;
  emit Changed(kEqualizer);
}

void DeckModel::SetAutoCue(bool on) {
  if (autoCue_ == on) return;
  autoCue_ = on;
  emit Changed(kAutoCue);
}

void DeckModel::SetLoadPicture(int picture) {
  // Any value other than 1 counts as dark.
  picture = picture == 1 ? 1 : 0;
  if (loadPicture_ == picture) return;
  loadPicture_ = picture;
  emit Changed(kLoadLamp);
}
