// Reads the engine's output counts on the station's clock tick (GUI thread) and tells the
// play log about trouble on air: under-runs (the sound ran dry: a gap was heard) at most
// once a minute per output while they go on, and a sound device lost while playing (once,
// with a box) after the engine moved its output to the default device.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

class Clock;
class DecoderEngine;
class Dialogs;
class PlayLog;

class SoundOutputWatch {
 public:
  SoundOutputWatch(DecoderEngine& engine, PlayLog& log, Dialogs& dialogs, const Clock& clock);
  void Check();

 private:
  DecoderEngine& engine_;
  PlayLog& log_;
  Dialogs& dialogs_;
  const Clock& clock_;
  uint64_t logged_[2] = {0, 0};  // under-runs already in the log, per route
  QDateTime lastEntry_[2];
  int lostSeen_ = 0;
};
