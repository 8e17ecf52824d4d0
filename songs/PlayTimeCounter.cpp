/*
 * Counts the play time of every clip in the songs list on a worker thread, then measures loudness
 * for clips the store lacks when a store is set. The worker posts each result to the GUI thread.
 * There OnMeasured writes the clip's duration and the running total, and OnDone ends the count. A
 * generation number, raised when a count starts or the worker is stopped, makes queued posts from
 * an older worker do nothing. The list is marked busy for the count, and the worker is stopped and
 * joined before a new one starts or the object is destroyed.
 */
#include "songs/PlayTimeCounter.h"

#include "analysis/ClipAnalysisStore.h"
#include "formats/TimeText.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/PlayLog.h"
#include "audio/ClipAnalyzer.h"
#include "songs/ClipInformation.h"
#include "deck/DeckControl.h"
#include "songs/SongsList.h"
#include "songs/StatusTexts.h"

#include <QFileInfo>

#include <vector>

PlayTimeCounter::PlayTimeCounter(SongsList& list, DeckControl* decks, Dialogs& dialogs, PlayLog& log,
                                 const ClipAnalyzer& analyzer, std::function<int()> fps, TextSink status,
                                 TextSink infoBox)
    : list_(list),
      decks_(decks),
      dialogs_(dialogs),
      log_(log),
      analyzer_(analyzer),
      fps_(std::move(fps)),
      status_(std::move(status)),
      infoBox_(std::move(infoBox)) {}

// Joining first keeps the worker from using members being destroyed; the busy mark is lifted only
// if OnDone never ran.
PlayTimeCounter::~PlayTimeCounter() {
  StopWorker();
  if (running_) list_.SetBusy(false);
}

void PlayTimeCounter::JoinWorker() {
  if (worker_.joinable()) worker_.join();
}

void PlayTimeCounter::StopWorker() {
  // The worker reads cancel_ before each clip, and the loudness pass hands it to the store's
  // Measure as well.
  cancel_ = true;
  JoinWorker();
  ++generation_;  // what it posted and is still queued is dropped
}

int PlayTimeCounter::CountPlayListTimes() {
  if (running_) return -1;
  if (list_.Count() == 0) {
    status_(QStringLiteral("Nothing to count"));
    return -1;
  }
  const bool loaded = decks_ && (decks_->State(1) != PlayerState::None || decks_->State(2) != PlayerState::None);
  if (loaded) {
    const Dialogs::Answer a = dialogs_.Message(
        QStringLiteral("Suggested to proceed in this operarion\nwhen both players are not loaded\nCount times now?"),
        QStringLiteral("KORVO XA"), Dialogs::Icon::Question, Dialogs::Buttons::YesNo, Dialogs::Answer::Yes);
    if (a != Dialogs::Answer::Yes) return -1;
  }
  StopWorker();  // a cancelled count's worker may still be finishing, or measuring loudness

  std::vector<Job> jobs;
  jobs.reserve(static_cast<size_t>(list_.Count()));
  const int fps = fps_();
  for (int row = 0; row < list_.Count(); ++row) {
    const ClipEntry& e = list_.At(row);
    Job job{e.id, row, e.path};
    // With keepMeasured_, a duration already shown is turned back into milliseconds instead of
    // decoding the clip again; knownMs below zero marks a clip still to measure.
    if (keepMeasured_ && timetext::IsDurationText(e.duration) && e.duration != QLatin1String(timetext::kUnmeasured))
      job.knownMs = timetext::MillisecondsFromFrames(timetext::DurationToFrames(e.duration, fps), fps);
    jobs.push_back(job);
  }
  total_ = static_cast<int>(jobs.size());
  counted_ = 0;
  totalMs_ = 0;
  running_ = true;
  cancel_ = false;
  const int generation = ++generation_;
  list_.SetBusy(true);

  // The jobs are moved in and the store pointer copied at start, so a later SetLoudnessStore
  // doesn't change what this worker uses; job ids let results find rows that moved meanwhile.
  worker_ = std::thread([this, generation, jobs = std::move(jobs), store = store_] {
    for (const Job& job : jobs) {
      if (cancel_) return;
      XA_AnalyzerInfo info;
      qint64 ms = job.knownMs;
      // An analyser failure gives -1, which OnMeasured leaves out of the total and shows as a zero
      // duration.
      if (ms < 0) ms = analyzer_.Analyze(paths::ResolvePath(job.path), &info) == 0 ? qint64(info.duration) : -1;
      QMetaObject::invokeMethod(this, [this, generation, job, ms] { OnMeasured(generation, job, ms); },
                                Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(this, [this, generation] { OnDone(generation); }, Qt::QueuedConnection);
    MeasureLoudness(store, generation, jobs);
  });
  return 0;
}

void PlayTimeCounter::OnMeasured(int generation, const Job& job, qint64 ms) {
  if (generation != generation_ || !running_) return;
  const int fps = fps_();
  // left is read before the increment: with 10 clips the first result shows Left: 10 and the last
  // Left: 1.
  const int left = total_ - counted_;
  ++counted_;
  // A clip that can't be measured adds nothing and shows as not measured.
  if (ms > 0) totalMs_ += ms;
  // Clips whose duration was kept add to the total without rewriting their row or the status
  // texts.
  if (job.knownMs < 0) {
    const QString duration = DurationOfMilliseconds(ms > 0 ? ms : 0, fps);
    const int row = list_.Model().RowOfId(job.id, job.hintRow);
    if (row >= 0) list_.Model().SetDuration(row, duration);
    status_(QStringLiteral("Counting %1... :%2").arg(job.path, duration));
    infoBox_(QStringLiteral("[Total: %1, Left: %2]").arg(total_).arg(left));
  }
  list_.SetListDuration(timetext::FormatFrames(timetext::FramesFromMilliseconds(totalMs_, fps), fps));
}

void PlayTimeCounter::OnDone(int generation) {
  if (generation != generation_ || !running_) return;
  // The worker may go on measuring loudness: it is joined by the next count or the end.
  running_ = false;
  const int fps = fps_();
  list_.SetListDuration(timetext::FormatFrames(timetext::FramesFromMilliseconds(totalMs_, fps), fps));
  status_(texts::kReady);
  infoBox_(QString());
  log_.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("Play List Times Count"), QString());
  list_.SetBusy(false);
  emit finished();
}

void PlayTimeCounter::SetLoudnessStore(ClipAnalysisStore* store) {
  // Any worker is stopped first, since it may be measuring with the old store.
  if (store == store_) return;
  Cancel();
  store_ = store;
}

void PlayTimeCounter::MeasureLoudness(ClipAnalysisStore* store, int generation, const std::vector<Job>& jobs) {
  if (!store) return;
  const auto post = [this, generation](auto&& what) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, what] {
          if (generation == generation_) what();
        },
        Qt::QueuedConnection);
  };
  // Found stored ones cost a look-up each; only a clip to decode is shown.
  bool shown = false;
  for (size_t i = 0; i < jobs.size() && !cancel_; ++i) {
    const QString path = paths::ResolvePath(jobs[i].path);
    // A clip that is not there has nothing to measure, and no progress to show.
    if (!QFileInfo(path).isFile() || store->Find(path)) continue;
    // Left counts from the number of jobs, skipped ones included: the third of 5 jobs shows Left:
    // 3.
    const QString text =
        QStringLiteral("Measuring loudness %1... [Left: %2]").arg(jobs[i].path).arg(jobs.size() - i);
    post([this, text] { status_(text); });
    shown = true;
    int error = 0;
    bool measuredNow = false;
    store->Measure(path, &error, &cancel_, &measuredNow);
    if (measuredNow) post([this, path] { emit clipMeasured(path); });
  }
  if (shown && !cancel_) post([this] { status_(texts::kReady); });
  // Each count's worker is a thread of its own: its database connection goes with it.
  store->Release();
}

void PlayTimeCounter::Cancel() {
  StopWorker();
  // Stopping raised the generation, so results still queued are dropped; the busy mark is lifted
  // only for a count that was running.
  if (!running_) return;
  running_ = false;
  list_.SetBusy(false);
}
