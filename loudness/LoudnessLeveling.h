// Even loudness at playback: when a clip is loaded into a deck, its stored measurement is
// looked up on a thread of its own (the database is disk I/O, never done on the GUI thread)
// and the deck is given the gain the rule makes of it (LevelingRule.h), if the deck still
// holds that clip. A clip not measured plays at 0 dB until the measuring says it has been
// (OnClipMeasured); new settings re-gain the loaded decks at once. The engine ramps every
// change, so a clip already playing is re-gained without a click.
//
// The store is its owner's (the station's one clip-analysis database) and must outlive
// this object. GUI thread only, apart from the lookups it runs on its own thread.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include <array>
#include <functional>
#include <optional>

#include "analysis/LoudnessMeter.h"
#include "loudness/LevelingRule.h"

class ClipAnalysisStore;
class DeckControl;

class LoudnessLeveling : public QObject {
  Q_OBJECT
 public:
  LoudnessLeveling(DeckControl& decks, ClipAnalysisStore& store, LevelingSettings settings,
                   QObject* parent = nullptr);
  // Waits for a lookup under way (one database read) and ends the thread.
  ~LoudnessLeveling() override;
  LoudnessLeveling(const LoudnessLeveling&) = delete;
  LoudnessLeveling& operator=(const LoudnessLeveling&) = delete;

  const LevelingSettings& Settings() const { return settings_; }
  // New settings (Options APPLY): each loaded deck whose clip is measured gets its new gain.
  void SetSettings(const LevelingSettings& settings);

  // The measurement of path, looked up on the leveling thread; answer runs on the GUI
  // thread later, and not at all once context is gone.
  using Answer = std::function<void(const std::optional<ClipLoudness>&)>;
  void Ask(const QString& path, QObject* context, Answer answer);

  // What is known of the deck's clip: none before its lookup came back or when it is not
  // measured. The gain last given to the deck (0 dB for none).
  std::optional<ClipLoudness> Known(int deck) const;
  double GainDb(int deck) const;

 public slots:
  // The deck is loading a clip (DeckControl::ClipPath names it): 0 dB, then its own gain.
  void OnClipLoading(int deck);
  // The deck holds no clip any more.
  void OnClipClosed(int deck);
  // The measuring stored path's figures: a deck holding it looks it up again.
  void OnClipMeasured(const QString& path);

 signals:
  // The deck was given a gain (after a lookup or new settings).
  void gainApplied(int deck, double db);

 private:
  struct DeckState {
    QString path;      // as the deck names it
    QString resolved;  // as it is on disk, once a lookup has found it
    quint64 ticket = 0;  // the lookup whose answer counts
    std::optional<ClipLoudness> known;
    double gainDb = 0.0;
  };
  void Lookup(int deck);
  void Give(int deck);
  DeckState* State(int deck);
  const DeckState* State(int deck) const;

  DeckControl& decks_;
  ClipAnalysisStore& store_;
  LevelingSettings settings_;
  std::array<DeckState, 2> state_;
  quint64 tickets_ = 0;
  QThread thread_;
  QObject* worker_;  // lives on thread_, deleted when it ends
};
