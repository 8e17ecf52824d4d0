// Advert blocks and day programs on their minute ("Advert Timing" 1), composed beside the
// station: the on-time mix plans the songs before the next block or program and puts it
// in when the song before it is on air; the clock check and the program check then leave
// their due starts to it. With the setting 0 it does nothing and the checks work as ever.
// The setting is read on every tick, so Options takes effect at once. When the songs in
// their order cannot fill the time before a start, the planning moves a later song up the
// songs list, where the operator sees it, with a play-log entry.
//
// Built after the station and gone before it. GUI thread only.
#pragma once

#include <QObject>

#include <memory>

#include "mix/OnTimeMix.h"

class Station;

class StationOnTime final : public QObject, private TimedStarts {
  Q_OBJECT
 public:
  explicit StationOnTime(Station& station);
  ~StationOnTime() override;

  OnTimeMix& Mix() { return *mix_; }
  // What the on-time mix sees of the station.
  TimedStarts& Starts() { return *this; }
  // What the timer runs; tests call it with the clock moved.
  void Tick();

 private:
  enum class Kind { Block, Program };
  std::optional<Due> NextStart(const QDateTime& now, int64_t horizonMs) override;
  bool Arm(const Due& due) override;
  std::vector<int64_t> LengthsAfterNextMs() override;
  bool MoveSongUp(int from, int to) override;
  void ApplySetting(bool on);

  Station& station_;
  std::unique_ptr<OnTimeMix> mix_;
  bool on_ = false;
  // What NextStart found, for Arm.
  Kind kind_ = Kind::Block;
  QString time_;
};
