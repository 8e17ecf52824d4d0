// The silence watch as a station has it: the level of the main output measured on a
// thread of its own, the on-air events, and the watch judging both every quarter of a
// second on the GUI thread.
//
// GUI thread only; built after the on-air events and gone before them.
#pragma once

#include <QTimer>

#include <memory>

#include "silence/SilenceWatch.h"

class LevelWatch;
class OnAirEvents;
class OutputTap;

class SilenceMonitor {
 public:
  static constexpr int kCheckMs = 250;

  // When the tap has no reader left for it, only stalled decks are watched, and the play
  // log says so.
  SilenceMonitor(OnAirEvents& events, SilencePorts& station, PlayLog& log, OutputTap& tap);
  ~SilenceMonitor();
  SilenceMonitor(const SilenceMonitor&) = delete;
  SilenceMonitor& operator=(const SilenceMonitor&) = delete;

  void SetSettings(const SilenceSettings& settings);
  SilenceWatch& Watch() { return watch_; }

 private:
  SilenceWatch watch_;
  std::unique_ptr<LevelWatch> level_;
  QTimer timer_;
};
