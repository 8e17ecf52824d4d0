// Writes the as-run log on a thread of its own, so the window thread never waits on the
// disk. Each line goes to the file of its date in one write, the file opened for appending
// and closed again, so a kill never loses a line written before it; a new file gets the
// header line first, and a file whose last line was torn by a crash gets a line end before
// the next line, so nothing is glued to it.
//
// Beside the day files it keeps the clips on air at the moment in the on-air file
// (asrun::kOnAirFileName, written whole and renamed into place). A station killed while a
// clip was on air leaves that file behind; the next writer in the same folder turns each
// of its clips into a line of its own (ended "cut", length not known) unless the day's file
// already holds it, and removes the file.
//
// Lines that cannot be written (a full disk, a folder made read-only) wait in order and are
// tried again every few seconds and before each new line; the caller hears once when
// writing fails and once when it works again.
//
// Append, SetOnAir and Flush: any one thread (the GUI thread). The report is called on the
// writer's thread.
#pragma once

#include <QList>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "formats/AsRunFile.h"

class AsRunWriter {
 public:
  // ok false: the file could not be written; true: it could again.
  using Report = std::function<void(const QString& path, bool ok)>;
  // Lines waiting to be written beyond this many are dropped, the oldest first.
  static constexpr size_t kMaxWaiting = 100000;
  static constexpr int kRetryMs = 5000;

  // folder ends with '/'.
  explicit AsRunWriter(QString folder, Report report = {});
  // Writes what was handed over, then stops.
  ~AsRunWriter();
  AsRunWriter(const AsRunWriter&) = delete;
  AsRunWriter& operator=(const AsRunWriter&) = delete;

  void Append(const AsRunLine& line);
  // The clips on air now (ended "on air"); none removes the on-air file.
  void SetOnAir(const QList<AsRunLine>& lines);
  // Returns once everything handed over so far has been written or has failed.
  void Flush();

  QString FilePath(const QDate& date) const { return folder_ + asrun::FileName(date); }
  QString OnAirPath() const { return folder_ + QLatin1String(asrun::kOnAirFileName); }

 private:
  void Run();
  void Recover();
  void WriteWaiting();
  void WriteOnAir(const QList<AsRunLine>& lines);
  bool AppendLine(const AsRunLine& line);
  void Tell(const QString& path, bool ok);

  const QString folder_;
  Report report_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<AsRunLine> queued_;
  std::optional<QList<AsRunLine>> onAirQueued_;
  bool busy_ = false;
  bool stop_ = false;

  // The writer's thread only.
  std::deque<AsRunLine> waiting_;
  std::optional<QList<AsRunLine>> onAirWaiting_;
  bool failing_ = false;

  std::thread thread_;
};
