/*
 * Owns the analysis store and its background worker, feeds the worker the songs list's paths, and
 * forwards every measurement, from the worker or from the play-time counter, as clipMeasured. List
 * changes start a single-shot timer, so a burst of changes produces one Feed. The store becoming
 * ready and each measurement both check whether the store was rebuilt. If it was, the rebuild is
 * reported to the play log and the status line.
 */
#include "station/StationAnalysis.h"

#include "analysis/BackgroundAnalyzer.h"
#include "analysis/ClipAnalysisStore.h"
#include "platform/PlayLog.h"
#include "songs/PlayTimeCounter.h"
#include "songs/SongsList.h"
#include "station/SongsCommands.h"
#include "station/Station.h"

namespace {

// Changes within this span of the first one are handed over together.
constexpr int kFeedDelayMs = 250;

}  // namespace

StationAnalysis::StationAnalysis(Station& station, const QString& databasePath)
    : station_(station),
      store_(std::make_unique<ClipAnalysisStore>(databasePath.isEmpty() ? ClipAnalysisStore::DefaultPath()
                                                                        : databasePath)),
      worker_(std::make_unique<BackgroundAnalyzer>(*store_)) {
  connect(worker_.get(), &BackgroundAnalyzer::storeReady, this, &StationAnalysis::ReportRebuilt);
  connect(worker_.get(), &BackgroundAnalyzer::clipMeasured, this, &StationAnalysis::clipMeasured);
  PlayTimeCounter& counter = station.PlayList().Counter();
  counter.SetLoudnessStore(store_.get());
  connect(&counter, &PlayTimeCounter::clipMeasured, this, &StationAnalysis::clipMeasured);
  // The count may be the first to open the database.
  connect(this, &StationAnalysis::clipMeasured, this, &StationAnalysis::ReportRebuilt);

  feed_.setSingleShot(true);
  feed_.setInterval(kFeedDelayMs);
  connect(&feed_, &QTimer::timeout, this, &StationAnalysis::Feed);
  const auto changed = [this] {
    // The timer is started only when idle, never restarted: changes at 0, 100 and 200 ms give one
    // Feed at 250 ms.
    if (!feed_.isActive()) feed_.start();
  };
  SongsListModel& model = station.Songs().Model();
  connect(&model, &QAbstractItemModel::rowsInserted, this, changed);
  connect(&model, &QAbstractItemModel::rowsRemoved, this, changed);
  connect(&model, &QAbstractItemModel::modelReset, this, changed);
  connect(&model, &QAbstractItemModel::layoutChanged, this, changed);
  // A renamed clip is another file to the database; rows redrawn for their marks or
  // durations hand nothing over.
  connect(&model, &QAbstractItemModel::dataChanged, this,
          [this, changed, &model](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            // Only changes touching the path column count, and only when a row's path differs from
            // the one last handed over or the row is new. The first such row triggers the
            // hand-over and ends the loop.
            if (topLeft.column() > SongsListModel::kPathColumn || bottomRight.column() < SongsListModel::kPathColumn)
              return;
            for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
              if (row >= handed_.size() || row >= model.Count() || handed_[row] != model.At(row).path) return changed();
          });
  // A list already loaded before construction is handed over once.
  if (model.Count() > 0) feed_.start();
}

StationAnalysis::~StationAnalysis() {
  // The counter drops its store pointer before the store goes, and the worker, which holds the
  // store, goes before it.
  station_.PlayList().Counter().SetLoudnessStore(nullptr);
  worker_.reset();
}

QString StationAnalysis::RebuiltStatusText() {
  return QStringLiteral("Clip analysis database was damaged: set aside, clips measured again");
}

void StationAnalysis::Feed() {
  // The list's paths as they stand (shared strings, no copies of the text), from the
  // selected row on, which is where the decks take their next clips.
  const SongsList& songs = station_.Songs();
  const int count = songs.Count();
  const int from = std::max(0, songs.SelectedRow());
  handed_.clear();
  handed_.reserve(count);
  for (int i = 0; i < count; ++i) handed_ << songs.At(i).path;
  // Rotated so the worker starts at the selected row: with 5 rows and row 2 selected it gets 2, 3,
  // 4, 0, 1. With none selected, a negative SelectedRow gives 0 and the list in order. handed_
  // itself stays in list order for the comparison in the constructor.
  worker_->SetClips(handed_.mid(from) + handed_.first(from));
}

void StationAnalysis::ReportRebuilt() {
  // Each rebuild is taken once; later calls find nothing and return.
  const auto rebuilt = store_->TakeRebuilt();
  if (!rebuilt) return;
  station_.Context().playLog.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("CLIP ANALYSIS DATABASE REBUILT"),
                                          rebuilt->Detail());
  station_.SetStatus(RebuiltStatusText());
}
