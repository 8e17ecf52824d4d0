// The automatic mix: the watch that starts a crossfade near the end of a clip, the
// crossfade tick that moves both faders, what follows a crossfade, the ensure-play tick
// and the small periodic jobs (start-up mix, load blink). Runs on the GUI thread, driven
// by the window's timer table (ids of platform/TimerIds.h). It reaches the decks only
// through DeckControl and draws nothing: each tick moves the faders' values and sends the
// levels, and the deck panels redraw from the decks in their own time.
#pragma once

#include "deck/DeckControl.h"
#include "mix/MixPorts.h"
#include "mix/MixSettings.h"

class SystemServices;
class TimerTable;

enum class MixDirection { None, Player1In, Player2In };

class MixEngine {
 public:
  MixEngine(DeckControl& decks, MixList& list, MixControls& controls, TimerTable& timers, MixSettings& settings,
            SystemServices& system);

  // Handles the mix's timers (watch, crossfade, ensure play, start-up mix, load blinks);
  // false for any other id.
  bool OnTimer(int id);

  void StartMix();
  // Fades the clip on air (the one deck playing) out to silence over about ms, on the
  // crossfade's timer, pauses it, and brings the other deck's clip in as soon as the deck
  // reports it stopped: the crossfade then only raises the incoming fader. Counts as mixing meanwhile, so the watch and the timed
  // checks wait; a mix command meanwhile ends the fade and mixes at once. Nothing unless
  // exactly one deck is playing and no mix runs.
  void FadeOutThenMix(int ms);
  bool FadingOut() const { return fadeDeck_ != 0; }
  // A mix command (M I X, Space, the remote's MIX, the desktop's Next): StartMix, and a
  // clip it fades out before its mix point counts as skipped rather than faded.
  void MixByCommand();
  MixDirection ChooseDirection();
  // 1 or 2 when the crossfade is complete (the deck that went out), -1 otherwise.
  int MixStep(MixDirection direction);
  void EndMix();

  void SetLoadNext(bool on);
  void SetMixNext(bool on);
  bool LoadNext() const { return loadNext_; }
  bool MixNext() const { return mixNext_; }
  bool MixNextEnabled() const { return loadNext_; }

  void SetFps(int fps) { fps_ = fps; }
  int Fps() const { return fps_; }
  void ResetPassCount() { passCount_ = 0; }
  void StartLoadBlink(int deck);

  bool Mixing() const { return mixing_; }
  MixDirection Direction() const { return direction_; }
  int PassCount() const { return passCount_; }

 private:
  void Watch();
  void CrossfadeTick();
  void FadeOutTick();
  // The crossfade itself, from the settings captured: the incoming deck plays and is logged.
  void BeginMix(MixDirection direction);
  void EnsurePlayTick();
  void Blink(int id);
  void ReevaluateMixNext();
  bool PastSkipPoint(int deck) const;
  bool InLastFrames(int deck) const;
  // The deck's clip ran to its end with nothing else on air: the watch's ticks missed its
  // last frames (a short clip, a skip time of 0), and waiting longer is dead air.
  bool EndedUnmixed(int deck) const;
  // The mix after a planned fade-out has reached its end and waits for the reports.
  bool Settling();
  // Before the point where the watch would start the mix: the style's skip seconds before
  // the end, an advert's last frames.
  bool BeforeMixPoint(int deck) const;
  bool HasClip(int deck) const { return decks_.State(deck) != PlayerState::None; }
  bool IsPlaying(int deck) const { return decks_.State(deck) == PlayerState::Playing; }

  DeckControl& decks_;
  MixList& list_;
  MixControls& controls_;
  TimerTable& timers_;
  MixSettings& settings_;
  SystemServices& system_;

  bool mixing_ = false;
  MixDirection direction_ = MixDirection::None;
  bool byCommand_ = false;
  // How the clip this crossfade takes out ends its time on air.
  AirEnd outEnd_ = AirEnd::Faded;
  // The deck a planned fade-out takes down (0: none), from which fader, over how many
  // crossfade ticks, and the ticks done.
  int fadeDeck_ = 0;
  int fadeFrom_ = 0;
  int fadeTicks_ = 0;
  int fadeTick_ = 0;
  int fadeWait_ = 0;  // ticks spent waiting for the faded deck to report it stopped
  // The mix after a planned fade-out is over in a few ticks, often before the engine has
  // reported the incoming deck playing: until it has (and the faded deck stopped), the
  // automatic load would take the incoming deck for the free one and open the next clip
  // over the one just brought in. Ticks waited so far, -1 when no such mix runs.
  int settleWait_ = -1;
  int passCount_ = 0;
  int blinkPhase_ = 0;
  bool loadNext_ = false;
  bool mixNext_ = false;
  int fps_ = 30;
};
