/*
 * Builds the two decks and wires them together: for each a DeckModel, a Player reporting the
 * engine into it, and a DeckTransport and DeckLevels over both, then one Equalizer and one
 * MasterFader shared by the pair. Most per-deck operations map deck 1 or 2 to index 0 or 1 through
 * Index and forward to that deck's object, doing nothing or returning a neutral value for any
 * other number. Air time is tracked here in onAir_: GoOnAir and GoOffAir turn the transports' and
 * players' signals into ClipOnAir and ClipOffAir. Clip loading goes through the replaceable
 * ClipLoadHooks and ends in OpenParked.
 */
#include "deck/Decks.h"

#include "deck/DeckLevels.h"
#include "deck/DeckTransport.h"
#include "deck/Equalizer.h"
#include "deck/MasterFader.h"
#include "deck/Player.h"
#include "formats/TimeText.h"
#include "platform/Dialogs.h"

Decks::Decks(DecoderEngine& engine, Dialogs& dialogs, PlayLog& log, TimerTable& timers, QObject* parent)
    : QObject(parent), engine_(engine), dialogs_(dialogs), defaultHooks_(engine), hooks_(&defaultHooks_) {
  for (int i = 0; i < 2; ++i) {
    const int deck = i + 1;
    // Built in dependency order: the Player takes the model, and the transport and levels take the
    // Player and the model.
    models_[i] = std::make_unique<DeckModel>(deck);
    players_[i] = std::make_unique<Player>(deck, engine, dialogs, log, config_, *models_[i]);
    transports_[i] = std::make_unique<DeckTransport>(*players_[i], *models_[i], timers, config_);
    levels_[i] = std::make_unique<DeckLevels>(*players_[i], *models_[i], engine, dialogs);
    players_[i]->SendText(XA_MSG_SET_OUTPUT_NAME, QString::fromLatin1(kMainOutput));
    connect(players_[i].get(), &Player::ModuleReported, this, &Decks::ModuleReported);
    connect(players_[i].get(), &Player::OpenFailed, this, &Decks::ClipOpenFailed);
    connect(players_[i].get(), &Player::Opened, this, &Decks::ClipOpened);
    connect(players_[i].get(), &Player::Ended, this,
            [this, i](int, bool atEnd) { GoOffAir(i, atEnd ? AirEnd::Complete : AirEnd::Cut, false); });
    connect(transports_[i].get(), &DeckTransport::WentOnAir, this, [this, i] { GoOnAir(i); });
    connect(transports_[i].get(), &DeckTransport::Stopped, this,
            [this, i](AirEnd how, bool paused) { GoOffAir(i, how, paused); });
    connect(transports_[i].get(), &DeckTransport::Closed, this, [this, deck] { emit ClipClosed(deck); });
  }
  // Built after the loop because it takes both players and both models; the band reports are
  // connected only once it exists.
  equalizer_ = std::make_unique<Equalizer>(centre_, std::array<Player*, 2>{players_[0].get(), players_[1].get()},
                                           std::array<DeckModel*, 2>{models_[0].get(), models_[1].get()});
  for (auto& player : players_) {
    connect(player.get(), &Player::EqualizerReported, this,
            [this](int deck, const std::array<int8_t, 32>& bands) { equalizer_->OnReported(deck, bands); });
  }
  master_ = std::make_unique<MasterFader>(centre_, engine, config_);
}

Decks::~Decks() {
  // The logic refers to the players, the players to the models: users go first.
  master_.reset();
  equalizer_.reset();
  // Within each deck the levels and transport go before the Player they refer to; the models go
  // later, with the members.
  for (int i = 0; i < 2; ++i) {
    levels_[i].reset();
    transports_[i].reset();
    players_[i].reset();
  }
}

// Any other rate falls back to 25: SetFps(24) gives 25, SetFps(30) gives 30.
void Decks::SetFps(int fps) { config_.fps = (fps == 25 || fps == 30) ? fps : 25; }

// Null restores the default hooks, so hooks_ is never null.
void Decks::SetClipLoadHooks(ClipLoadHooks* hooks) { hooks_ = hooks ? hooks : &defaultHooks_; }

const DeckModel* Decks::Model(int deck) const { return Index(deck) < 0 ? nullptr : models_[Index(deck)].get(); }

void Decks::SetCheckOnLoad(bool down) {
  // Only a change is stored and signalled, so the same state set twice emits CheckOnLoadChanged
  // once.
  if (config_.checkOnLoad == down) return;
  config_.checkOnLoad = down;
  emit CheckOnLoadChanged(down);
}

void Decks::ClickCheckOnLoad(bool down) {
  SetCheckOnLoad(down);
  hooks_->SetClipInfoText(QString());
}

int Decks::LoadClip(int deck, const QString& title, const QString& path) {
  // Deck 3 loads into Player 1; any number other than 1, 2 or 3 returns -1 without touching the
  // hooks.
  const int i = deck == 3 ? 0 : Index(deck);
  if (i < 0) return -1;
  DeckModel& model = *models_[i];
  if (CheckOnLoad()) {
    hooks_->SetClipInfoText(QStringLiteral("Loading..."));
    const int ms = hooks_->MeasureClip(path);
    // A measured time under 1 ms counts as a failed measure: the hooks' RemoveCurrentClip runs and
    // -2 comes back, with the deck left as it was.
    if (ms < 1) {
      hooks_->RemoveCurrentClip();
      return -2;
    }
    // The duration notification leaves the texts alone while the box is down: the
    // measured time is the clip's total time, shown in both.
    const QString total = FormatTimecode(static_cast<uint64_t>(ms), config_.fps);
    model.SetRemaining(total);
    model.SetDuration(total);
  } else {
    // Without a measure the duration text is left for Player::OnDuration to set from the engine's
    // report.
    model.SetRemaining(QString::fromLatin1(timetext::kUnmeasured));
  }
  OpenParked(i, title, path, hooks_->ApplyStyleForClip(title));
  // The deck number loaded into: 1 for deck 3 as well.
  return i + 1;
}

void Decks::OpenParked(int i, const QString& title, const QString& path, int startVolume) {
  GoOffAir(i, AirEnd::Cut, false);  // a clip opened over the one on air
  Player& player = *players_[i];
  if (player.State() == PlayerState::Paused) player.Send(XA_MSG_COMMAND_OUTPUT_RESET);
  // BeginLoad comes before ClipLoading, so ClipPath already names the new clip when the signal
  // goes out.
  player.BeginLoad(title, path);
  emit ClipLoading(i + 1);
  player.SendText(XA_MSG_COMMAND_INPUT_OPEN, path);
  player.Send(XA_MSG_COMMAND_PLAY);
  // Level and equalizer go out while the clip plays, before the pause below parks it.
  levels_[i]->SetFader(startVolume, true);
  equalizer_->Apply();
  // The clip waits, paused at its start, for the mix or the operator.
  player.Send(XA_MSG_COMMAND_PAUSE);
  transports_[i]->StartLoadBlink();
}

void Decks::OpenReady(int deck, const QString& path) {
  const int i = Index(deck);
  // A bad deck or an empty path does nothing; no measure is taken whatever Check On Load says, and
  // the title comes from the path.
  if (i < 0 || path.isEmpty()) return;
  models_[i]->SetRemaining(QString::fromLatin1(timetext::kUnmeasured));
  OpenParked(i, ClipTitleFromPath(path), path, hooks_->StartVolume());
}

void Decks::PlayPause(int deck) {
  if (Index(deck) >= 0) transports_[Index(deck)]->PlayPause();
}
// Only the engine command: unlike PlayPause it starts no air time and logs nothing.
void Decks::Play(int deck) { Send(deck, XA_MSG_COMMAND_PLAY); }
void Decks::Pause(int deck) {
  if (Index(deck) < 0) return;
  // The air time ends as paused before the engine pauses, in the same order as the PLAY button's
  // pause.
  GoOffAir(Index(deck), AirEnd::Cut, true);
  Send(deck, XA_MSG_COMMAND_PAUSE);
}
void Decks::SetClipGain(int deck, double db) {
  if (Index(deck) >= 0) players_[Index(deck)]->SetClipGain(db);
}
void Decks::Reset(int deck) {
  if (Index(deck) >= 0) transports_[Index(deck)]->ResetPlayer();
}
void Decks::LogPlayerClip(int deck) {
  if (Index(deck) >= 0) transports_[Index(deck)]->LogPlayerClip();
}
void Decks::EndAir(int deck, AirEnd how) {
  if (Index(deck) >= 0) GoOffAir(Index(deck), how, false);
}

void Decks::GoOnAir(int i) {
  // Announced again while on air (the remote's REW or FF let go, the mix bringing in a
  // deck that already plays): the earlier time on air ends here, so every time on air
  // has its own start and end.
  GoOffAir(i, AirEnd::Cut, false);
  onAir_[i] = true;
  emit ClipOnAir(i + 1);
}

void Decks::GoOffAir(int i, AirEnd how, bool paused) {
  // Only a deck on air ends its air time, so a second report of the same stop emits nothing and
  // each ClipOnAir is followed by at most one ClipOffAir.
  if (!onAir_[i]) return;
  onAir_[i] = false;
  emit ClipOffAir(i + 1, how, paused);
}
void Decks::CueToMark(int deck, bool pause) {
  if (Index(deck) >= 0) transports_[Index(deck)]->CueToMark(pause);
}
void Decks::SetCueMark(int deck) {
  if (Index(deck) >= 0) transports_[Index(deck)]->SetCueMark();
}
void Decks::Step(int deck, int frames) {
  if (Index(deck) >= 0) transports_[Index(deck)]->Step(frames);
}
void Decks::PressPosition(int deck) {
  if (Index(deck) >= 0) transports_[Index(deck)]->PressThumb();
}
void Decks::DragPosition(int deck, int frame) {
  if (Index(deck) >= 0) transports_[Index(deck)]->DragThumb(frame);
}
void Decks::ReleasePosition(int deck) {
  if (Index(deck) >= 0) transports_[Index(deck)]->ReleaseThumb();
}
void Decks::StepPosition(int deck, int frame) {
  if (Index(deck) >= 0) transports_[Index(deck)]->ScrollStep(frame);
}
void Decks::PlayAfterSeek(int deck) {
  if (Index(deck) >= 0) transports_[Index(deck)]->PlayAfterSeek();
}

void Decks::SetPitch(int deck, int value, bool move) {
  if (Index(deck) >= 0) levels_[Index(deck)]->SetPitch(value, move);
}
void Decks::ResetPitch(int deck) {
  if (Index(deck) >= 0) levels_[Index(deck)]->ResetPitch();
}
void Decks::SetMasterVolume(int position, bool move) { master_->SetMasterVolume(position, move); }
int Decks::MasterPosition() const { return master_->Position(); }
void Decks::ToggleEqualizer(int deck) {
  if (Index(deck) >= 0) equalizer_->Toggle(deck);
}
// A bad deck number reads as off, as it does for MonitorOut and AutoCue below.
bool Decks::EqOn(int deck) const { return Index(deck) >= 0 && equalizer_->EqOn(deck); }
void Decks::ToggleMonitor(int deck) {
  if (Index(deck) >= 0) levels_[Index(deck)]->ToggleMonitor();
}
bool Decks::MonitorOut(int deck) const { return Index(deck) >= 0 && levels_[Index(deck)]->MonitorOut(); }
// Toggles from the deck's current setting; for a bad deck number SetAutoCue ignores the call.
void Decks::ToggleAutoCue(int deck) { SetAutoCue(deck, !AutoCue(deck)); }
void Decks::SetAutoCue(int deck, bool on) {
  if (Index(deck) >= 0) levels_[Index(deck)]->SetAutoCue(on);
}
bool Decks::AutoCue(int deck) const { return Index(deck) >= 0 && levels_[Index(deck)]->AutoCue(); }
void Decks::MoveEqualizerSlider(int n, int value) { equalizer_->MoveSlider(n, value); }
void Decks::ApplyEqualizer() { equalizer_->Apply(); }
void Decks::ResetEqualizer() { equalizer_->Reset(); }
void Decks::SetFader(int deck, int position, bool sendLevel) {
  if (Index(deck) >= 0) levels_[Index(deck)]->SetFader(position, sendLevel);
}
void Decks::MoveFader(int deck, int position) {
  if (Index(deck) >= 0) levels_[Index(deck)]->MoveFader(position);
}
// A bad deck number reads as fader 100 and, below, as pitch 1000.
int Decks::Fader(int deck) const { return Index(deck) < 0 ? 100 : levels_[Index(deck)]->Fader(); }
int Decks::Pitch(int deck) const { return Index(deck) < 0 ? 1000 : levels_[Index(deck)]->Pitch(); }
void Decks::SendLevel(int deck) {
  if (Index(deck) >= 0) players_[Index(deck)]->SendLevel();
}
void Decks::ShowLoadPicture(int deck, int picture) {
  if (Index(deck) >= 0) models_[Index(deck)]->SetLoadPicture(picture);
}
void Decks::SetCrossfade(int deck, int level) {
  if (Index(deck) >= 0) centre_.SetCrossfade(deck, level);
}
// a, b and c default to 0; a bad deck number sends nothing.
void Decks::Send(int deck, int code, int a, int b, int c) {
  if (Index(deck) >= 0) players_[Index(deck)]->Send(code, a, b, c);
}

// A bad deck number reads as PlayerState::None, 0 frames or an empty string here and in the
// getters below.
PlayerState Decks::State(int deck) const {
  return Index(deck) < 0 ? PlayerState::None : players_[Index(deck)]->State();
}
uint32_t Decks::PositionFrames(int deck) const {
  return Index(deck) < 0 ? 0 : players_[Index(deck)]->PositionFrames();
}
uint32_t Decks::LengthFrames(int deck) const { return Index(deck) < 0 ? 0 : players_[Index(deck)]->LengthFrames(); }
QString Decks::StateText(int deck) const { return Index(deck) < 0 ? QString() : models_[Index(deck)]->StateText(); }
QString Decks::Title(int deck) const { return Index(deck) < 0 ? QString() : models_[Index(deck)]->Title(); }
QString Decks::InputName(int deck) const { return Index(deck) < 0 ? QString() : players_[Index(deck)]->InputName(); }
QString Decks::ClipPath(int deck) const { return Index(deck) < 0 ? QString() : players_[Index(deck)]->ClipPath(); }
QString Decks::ElapsedText(int deck) const { return Index(deck) < 0 ? QString() : models_[Index(deck)]->ElapsedText(); }
QString Decks::RemainingText(int deck) const {
  return Index(deck) < 0 ? QString() : models_[Index(deck)]->RemainingText();
}
QString Decks::DurationText(int deck) const {
  return Index(deck) < 0 ? QString() : models_[Index(deck)]->DurationText();
}
QString Decks::CueMarkText(int deck) const {
  return Index(deck) < 0 ? QString() : models_[Index(deck)]->CueMarkText();
}
