// The clip-analysis database of the station and its background measuring, composed beside
// the station: every clip of the songs list the database lacks is measured on an idle
// worker (handed the list whenever it is loaded or changed), and the play-time count
// measures the clips it counts. A damaged database is moved aside and rebuilt by the
// worker, and said once: an "ERR" entry in the play log and a status-line text.
//
// Subscribers to the measurements (the loudness leveling) take Store() and clipMeasured.
// Built after the station and gone before it. GUI thread only.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class BackgroundAnalyzer;
class ClipAnalysisStore;
class Station;

class StationAnalysis final : public QObject {
  Q_OBJECT
 public:
  // databasePath empty: the shared one (ClipAnalysisStore::DefaultPath()).
  explicit StationAnalysis(Station& station, const QString& databasePath = {});
  ~StationAnalysis() override;

  ClipAnalysisStore* Store() { return store_.get(); }
  BackgroundAnalyzer& Worker() { return *worker_; }

  static QString RebuiltStatusText();

 signals:
  // path was measured and stored (by the worker or by a play-time count).
  void clipMeasured(const QString& path);

 private:
  void Feed();
  void ReportRebuilt();

  Station& station_;
  std::unique_ptr<ClipAnalysisStore> store_;
  std::unique_ptr<BackgroundAnalyzer> worker_;
  // Gathers a burst of list changes (a folder loading, a shuffle) into one hand-over.
  QTimer feed_;
  QStringList handed_;  // the list's paths in its order, as last handed over
};
