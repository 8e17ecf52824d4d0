/*
 * Wires loudness leveling to a station. A LoudnessLeveling over the decks and the given store
 * hears each clip load and close from the decks, and a Lines adapter answers the clip information
 * box's loudness queries through it. The destructor unhooks the box before the leveling goes, and
 * ReadSettings hands the leveling freshly read settings.
 */
#include "station/StationLoudness.h"

#include "analysis/ClipAnalysisStore.h"
#include "loudness/LoudnessLeveling.h"
#include "songs/ClipInformation.h"
#include "songs/SongsList.h"
#include "station/Station.h"

// The box's loudness line: the measurement looked up on the leveling's thread, shown with
// the gain the settings in force give it.
class StationLoudness::Lines final : public ClipLoudnessLines {
 public:
  explicit Lines(LoudnessLeveling& leveling) : leveling_(leveling) {}
  void AskLine(const QString& path, std::function<void(const QString&)> answer) override {
    LoudnessLeveling* leveling = &leveling_;
    // The settings are read when the answer arrives rather than when asked, so a change made in
    // between already shows in the line.
    leveling_.Ask(path, leveling, [leveling, answer = std::move(answer)](const std::optional<ClipLoudness>& found) {
      answer(LoudnessLine(found, leveling->Settings()));
    });
  }

 private:
  LoudnessLeveling& leveling_;
};

StationLoudness::StationLoudness(Station& station, ClipAnalysisStore& store)
    : settings_(station.Context().settings), information_(station.PlayList().Information()), store_(&store) {
  Decks& decks = station.DeckSet();
  leveling_ = std::make_unique<LoudnessLeveling>(decks, *store_, LevelingSettings::Read(settings_));
  // With the leveling as receiver, Qt drops both connections when the leveling is destroyed.
  QObject::connect(&decks, &Decks::ClipLoading, leveling_.get(), &LoudnessLeveling::OnClipLoading);
  QObject::connect(&decks, &Decks::ClipClosed, leveling_.get(), &LoudnessLeveling::OnClipClosed);
  lines_ = std::make_unique<Lines>(*leveling_);
  SongsList& list = station.Songs();
  information_.SetLoudnessLines(lines_.get(), [&list] { return list.ClipInfoText(); });
}

StationLoudness::~StationLoudness() {
  // Unhooked first, so the box stops asking through lines_ before the leveling is destroyed.
  information_.SetLoudnessLines(nullptr, {});
  leveling_.reset();  // its thread ends before the store may go
}

void StationLoudness::ReadSettings() { leveling_->SetSettings(LevelingSettings::Read(settings_)); }
