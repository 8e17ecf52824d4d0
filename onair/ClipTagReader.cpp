#include "onair/ClipTagReader.h"

#include "audio/ClipAnalyzer.h"

ClipTagReader::ClipTagReader(const ClipAnalyzer& analyzer, QObject* parent)
    : QObject(parent), analyzer_(analyzer), worker_([this] { Run(); }) {}

ClipTagReader::~ClipTagReader() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_one();
  worker_.join();
}

void ClipTagReader::Read(const QString& path) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(path);
  }
  wake_.notify_one();
}

void ClipTagReader::Run() {
  for (;;) {
    QString path;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      path = queue_.front();
      queue_.pop_front();
    }
    XA_AnalyzerInfo info;
    ClipTags tags;
    if (analyzer_.Analyze(path, &info) == 0) {
      tags.title = info.title;
      tags.artist = info.artist;
      tags.durationMs = info.duration;
    }
    // Delivered on the GUI thread; the destructor joins this thread before the object
    // goes, and a call still queued then goes with it.
    QMetaObject::invokeMethod(this, [this, path, tags] { emit Done(path, tags); }, Qt::QueuedConnection);
  }
}
