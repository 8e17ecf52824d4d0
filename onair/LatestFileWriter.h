// Writes one file again and again from a thread of its own, each time whole (a temporary
// file renamed into place), so a reader never sees half a file. Only the newest content
// counts: what is handed over while a write is running replaces what waits, and the caller
// never waits on the disk.
#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

class LatestFileWriter {
 public:
  explicit LatestFileWriter(QString path);
  // Writes what still waits, then stops.
  ~LatestFileWriter();
  LatestFileWriter(const LatestFileWriter&) = delete;
  LatestFileWriter& operator=(const LatestFileWriter&) = delete;

  QString Path() const { return path_; }
  // Any thread; returns at once.
  void Write(QByteArray content);
  // Writes finished, failed ones included (for tests and reports).
  int Writes() const;
  int Failures() const;

 private:
  void Run();

  const QString path_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  QByteArray waiting_;
  bool hasWaiting_ = false;
  bool stop_ = false;
  int writes_ = 0;
  int failures_ = 0;
  std::thread worker_;
};
