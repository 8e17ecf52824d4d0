/*
 * A single worker thread takes the newest content that Write left and writes it whole. Write
 * replaces any content still waiting, so only the latest is written. The counters of writes and
 * failures are read under the same mutex.
 */
#include "onair/LatestFileWriter.h"

#include "formats/StationFile.h"

LatestFileWriter::LatestFileWriter(QString path) : path_(std::move(path)), worker_([this] { Run(); }) {}

LatestFileWriter::~LatestFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void LatestFileWriter::Write(QByteArray content) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = std::move(content);
    hasWaiting_ = true;
  }
  wake_.notify_one();
}

int LatestFileWriter::Writes() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

int LatestFileWriter::Failures() const {
  std::lock_guard lock(mutex_);
  return failures_;
}

void LatestFileWriter::Run() {
  for (;;) {
    QByteArray content;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || hasWaiting_; });
      // Stop ends the loop only once nothing waits, so content handed over before destruction is
      // still written.
      if (!hasWaiting_) return;  // stopping, nothing left
      content = std::move(waiting_);
      waiting_.clear();
      hasWaiting_ = false;
    }
    // A failed write (full disk, folder gone) leaves the old file whole; the next state
    // tries again.
    const bool ok = stationfile::WriteWhole(path_, content);
    std::lock_guard lock(mutex_);
    ++writes_;
    if (!ok) ++failures_;
  }
}
