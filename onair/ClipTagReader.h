// Reads the tags and exact duration of clips with the engine's analyser on a thread of its
// own, so a clip's details are at hand when it goes on air and the GUI thread never waits
// on the disk. Results come back on the GUI thread, in the order asked.
#pragma once

#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class ClipAnalyzer;

struct ClipTags {
  QString title;
  QString artist;
  qint64 durationMs = 0;  // 0 when the analyser could not measure it
};

class ClipTagReader : public QObject {
  Q_OBJECT
 public:
  explicit ClipTagReader(const ClipAnalyzer& analyzer, QObject* parent = nullptr);
  // Waits for the clip being read, if any; what is still queued is dropped.
  ~ClipTagReader() override;

  // GUI thread.
  void Read(const QString& path);

 signals:
  void Done(const QString& path, const ClipTags& tags);

 private:
  void Run();

  const ClipAnalyzer& analyzer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<QString> queue_;
  bool stop_ = false;
  std::thread worker_;
};
