// Listens to the main output for the silence watch. A thread of its own reads the output's
// tap every 50 ms, measures it (LevelMeter: RMS over 400 ms, every 100 ms) and tells only
// the turns: silent since t, sound back at t, on the monotonic clock of MonotonicMs. A
// tap that gets no audio at all for a second (an output that stopped rendering) is silent
// since its last audio.
//
// Threads: construct, SetLevel, Start and destroy on the GUI thread; the signals are
// emitted on the reader's thread, so a receiver on the GUI thread gets them queued. Poll
// runs on the reader's thread, or on a test's own when none was started.
#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/OutputTap.h"
#include "silence/LevelMeter.h"

// Milliseconds of the steady clock: the time base of the level's turns and of the watch.
qint64 MonotonicMs();

class LevelWatch : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPollMs = 50;
  // A tap without audio this long is silent.
  static constexpr qint64 kNoAudioMs = 1000;
  // Frames the reader's ring holds: seconds of margin over the poll period.
  static constexpr int kRingFrames = 1 << 17;

  explicit LevelWatch(std::unique_ptr<TapReader> reader, QObject* parent = nullptr);
  // Stops the thread, then closes the reader.
  ~LevelWatch() override;

  // Below this many dBFS is silence. Any thread.
  void SetLevel(double dbfs) { levelDb_.store(dbfs, std::memory_order_relaxed); }
  // Polls from a thread of its own from now on.
  void Start();
  // Reads what the tap holds, rendered up to now.
  void Poll(qint64 nowMs);

 signals:
  // The level fell below the line at sinceMs; sent once until the sound is back.
  void silenceStarted(qint64 sinceMs);
  void soundBack(qint64 atMs);

 private:
  void Run();
  // One block's level, measured at the moment given.
  void Judge(double db, qint64 atMs);

  std::unique_ptr<TapReader> reader_;
  std::vector<float> buffer_;
  std::atomic<double> levelDb_{-45.0};
  // Reader's thread only.
  LevelMeter meter_;
  bool silent_ = false;
  qint64 lastAudioMs_ = -1;

  std::thread thread_;
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};
