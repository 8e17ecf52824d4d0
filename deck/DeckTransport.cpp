/*
 * Turns one deck's transport buttons and position slider into Player commands and DeckModel
 * updates, and signals on-air and off-air moments for Decks to record. Slider drags and scroll
 * steps share a seek hold: Hold pauses the deck once, and ReleaseHold ends the hold and plays a
 * paused deck on unless AUTO CUE is on. A 250 ms single-shot timer, restarted by each scroll step,
 * ends a scroll, while releasing the thumb ends it at once.
 */
#include "deck/DeckTransport.h"

#include <QTimer>

#include <algorithm>

#include "deck/DeckConfig.h"
#include "deck/DeckModel.h"
#include "deck/Player.h"
#include "formats/TimeText.h"
#include "platform/TimerTable.h"

namespace {

constexpr int kPreRollFrames = 25;
constexpr int kScrollEndMs = 250;
constexpr int kBlinkMs = 100;

}  // namespace

DeckTransport::DeckTransport(Player& player, DeckModel& model, TimerTable& timers, const DeckConfig& config)
    : player_(player), model_(model), timers_(timers), config_(config), scrollEnd_(new QTimer(this)) {
  scrollEnd_->setSingleShot(true);
  scrollEnd_->setInterval(kScrollEndMs);
  connect(scrollEnd_, &QTimer::timeout, this, &DeckTransport::EndScroll);
}

bool DeckTransport::HasClip() const { return player_.State() != PlayerState::None; }

void DeckTransport::PlayPause() {
  switch (player_.State()) {
    case PlayerState::Playing:
      // Sent before the pause command, so the air time ends as a cut with the clip waiting paused;
      // this case returns before LogPlayerClip, so pausing never logs the clip.
      emit Stopped(AirEnd::Cut, true);
      player_.Send(XA_MSG_COMMAND_PAUSE);
      return;
    case PlayerState::AtEnd:
      // A clip at its end plays again from its start (the engine rewinds it): logging it
      // without a sound would put a silent clip on air and in the log as played.
    case PlayerState::Paused:
    case PlayerState::Stopped:
    case PlayerState::None:
      player_.SendLevel();
      player_.Send(XA_MSG_COMMAND_PLAY);
      player_.SendLevel();
      break;
  }
  LogPlayerClip();
}

void DeckTransport::LogPlayerClip() {
  // Nothing loaded (or it failed to open): nothing went on air, so nothing to log.
  if (!player_.ClipPath().isEmpty()) emit WentOnAir();
}

void DeckTransport::ResetPlayer() {
  emit Stopped(AirEnd::Cut, false);
  scrollEnd_->stop();
  player_.SetSeekHold(false);
  player_.Send(XA_MSG_COMMAND_STOP);
  player_.Send(XA_MSG_COMMAND_OUTPUT_RESET);
  player_.Send(XA_MSG_COMMAND_INPUT_CLOSE);
  player_.Send(XA_MSG_COMMAND_OUTPUT_CLOSE);
  const QString zero = QString::fromLatin1(timetext::kUnmeasured);
  model_.SetRemaining(zero);
  model_.SetDuration(zero);
  model_.SetCueMark(zero);
  model_.SetElapsedCopy(zero);  // the large counter keeps its last time
  model_.SetPosition(1);
  // ForgetClip comes last and marks the Player closed, so the engine's later state and position
  // reports leave the cleared displays alone.
  player_.ForgetClip();
  emit Closed();
}

void DeckTransport::CueToMark(bool pause) {
  if (!HasClip()) return;
  const uint32_t mark = ParseTimecode(model_.CueMarkText(), config_.fps);
  // Example: a mark of 100 frames seeks to 75; a mark of 26 frames or less seeks to frame 0.
  SeekTo(mark > 26 ? static_cast<int>(mark) - kPreRollFrames : 0);
  if (pause || model_.AutoCue()) player_.Send(XA_MSG_COMMAND_PAUSE);
  StartLoadBlink();
}

void DeckTransport::SetCueMark() {
  model_.SetCueMark(model_.ElapsedText());
  StartLoadBlink();
}

void DeckTransport::Step(int frames) {
  if (!HasClip()) return;
  // At frame 0 a step of -1 stays at 0; at PositionMax a step of +1 stays there.
  const int target = std::clamp(model_.Position() + frames, 0, model_.PositionMax());
  SeekTo(target);
  model_.SetPosition(target);  // so repeated steps add up before the engine reports
  if (player_.SeekHold()) ReleaseHold();
  model_.SetCueMark(model_.ElapsedText());
}

void DeckTransport::PlayAfterSeek() {
  player_.SetSeekHold(false);
  player_.Send(XA_MSG_COMMAND_PLAY);
  LogPlayerClip();
}

void DeckTransport::StartLoadBlink() { timers_.Start(player_.Deck() == 1 ? 8 : 9, kBlinkMs); }

void DeckTransport::Hold() {
  // Already held: the pause went out with the first drag or scroll event, not with every one.
  if (player_.SeekHold()) return;
  player_.SetSeekHold(true);
  player_.Send(XA_MSG_COMMAND_PAUSE);
}

void DeckTransport::SeekTo(int frame) { player_.Send(XA_MSG_COMMAND_SEEK, frame, model_.PositionMax()); }

void DeckTransport::ReleaseHold() {
  player_.SetSeekHold(false);
  if (player_.State() == PlayerState::Paused && !model_.AutoCue()) {
    player_.Send(XA_MSG_COMMAND_PLAY);
  } else {
    // Player::OnState leaves the state text alone while the hold is on, so the paused state is
    // shown here once the hold ends.
    model_.SetStateText(QStringLiteral("PAUSED"));
  }
}

void DeckTransport::PressThumb() { model_.SetThumbHeld(true); }

void DeckTransport::DragThumb(int frame) {
  if (!HasClip()) return;
  Hold();
  model_.SetPosition(frame);
  SeekTo(frame);
  model_.SetCueMark(model_.ElapsedText());
}

void DeckTransport::ReleaseThumb() {
  model_.SetThumbHeld(false);
  EndScroll();
}

void DeckTransport::ScrollStep(int frame) {
  if (!HasClip()) return;
  Hold();
  model_.SetPosition(frame);
  // Each step restarts the 250 ms timer, so EndScroll seeks once, 250 ms after the last step.
  scrollEnd_->start();
}

void DeckTransport::EndScroll() {
  // Stopped here too, since ReleaseThumb calls this directly and a scroll timeout may still be
  // pending.
  scrollEnd_->stop();
  if (!HasClip()) return;
  SeekTo(model_.Position());
  if (!player_.SeekHold()) return;
  ReleaseHold();
  StartLoadBlink();
}
