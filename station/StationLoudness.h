// Even loudness beside the station: the leveling of the decks' clips, told of each load
// and close, its settings read again after Options APPLY, and the clip information box's
// loudness line. It reads the clip-analysis store its owner passes in (the station's one,
// owned by StationAnalysis), which must outlive it.
//
// Built after the station and gone before it. GUI thread only.
#pragma once

#include <memory>

class ClipAnalysisStore;
class LoudnessLeveling;
class SettingsStore;
class Station;
class ClipInformation;

class StationLoudness {
 public:
  StationLoudness(Station& station, ClipAnalysisStore& store);
  ~StationLoudness();
  StationLoudness(const StationLoudness&) = delete;
  StationLoudness& operator=(const StationLoudness&) = delete;

  LoudnessLeveling& Leveling() { return *leveling_; }
  ClipAnalysisStore& Store() { return *store_; }
  // "Loudness Leveling" and "Loudness Target" read again: loaded decks re-gained at once.
  void ReadSettings();

 private:
  class Lines;
  SettingsStore& settings_;
  ClipInformation& information_;
  ClipAnalysisStore* store_;
  std::unique_ptr<LoudnessLeveling> leveling_;
  std::unique_ptr<Lines> lines_;
};
