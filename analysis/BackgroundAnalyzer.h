// Measures, on a worker thread of the lowest priority, every clip it is given that the
// clip-analysis database does not know yet, one clip at a time, and stores each
// measurement. The owner hands over the whole list of paths (the songs list's, as they are
// written there: the worker resolves them) and never waits: a new list replaces the clips
// still waiting. Each clip measured is told once, on the owner's thread.
//
// The worker opens the database before anything else, so a damaged file is looked over,
// moved aside and made anew there (storeReady), never on the owner's thread.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <mutex>

class ClipAnalysisStore;
class QThread;

class BackgroundAnalyzer : public QObject {
  Q_OBJECT

 public:
  // The store must outlive the analyser.
  explicit BackgroundAnalyzer(ClipAnalysisStore& store, QObject* parent = nullptr);
  // Stops the worker (within a block of the clip it measures) and waits for it.
  ~BackgroundAnalyzer() override;

  // The clips to measure in this order, in place of those still waiting.
  void SetClips(QStringList paths);
  // Stops the worker and waits for it; nothing is measured or told after.
  void Stop();

  // What the worker's thread got: "SCHED_IDLE", else "nice 19", else "normal".
  QString Scheduling() const;

 signals:
  // The worker has opened the database (whether it was damaged: the store's TakeRebuilt).
  void storeReady(bool usable);
  // path (resolved, as the decks open it) was measured and stored.
  void clipMeasured(const QString& path);
  // The list handed over has been gone through.
  void idle();

 private:
  void Run();
  // Emits on the owner's thread, unless the analyser was stopped meanwhile.
  template <typename Emit>
  void Tell(Emit emitter);

  ClipAnalysisStore& store_;
  QThread* thread_ = nullptr;
  mutable std::mutex mutex_;  // guards what follows
  std::condition_variable wake_;
  QStringList clips_;
  int next_ = 0;
  bool stopping_ = false;
  QString scheduling_;
  std::atomic<bool> stop_{false};  // read by the meter between blocks
  bool stopped_ = false;  // owner's thread only
};
