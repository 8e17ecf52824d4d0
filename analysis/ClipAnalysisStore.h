// The clip-analysis database: each clip's loudness and true peak, measured once and kept in
// one SQLite file in the shared data folder for every program that measures. A clip is
// known by its path, size and modification time, so a changed file is measured again.
//
// Each thread gets a connection of its own (Qt SQL connections belong to the thread that
// made them); SQLite's WAL and a busy timeout let the programs and their workers share the
// file. A database found damaged (junk, or cut off in mid-write) is moved aside and made
// anew: the measurements can be taken again, the station must not stop over them.
#pragma once

#include "analysis/LoudnessMeter.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>

#include <atomic>
#include <optional>

class ClipAnalysisStore {
 public:
  // "clip-analysis.sqlite" in paths::DataFolder().
  static QString DefaultPath();
  explicit ClipAnalysisStore(QString databasePath = DefaultPath());
  // Closes every thread's connection: the threads must be done with the store.
  ~ClipAnalysisStore();
  ClipAnalysisStore(const ClipAnalysisStore&) = delete;
  ClipAnalysisStore& operator=(const ClipAnalysisStore&) = delete;

  const QString& DatabasePath() const { return path_; }

  // Opens the calling thread's connection now (the first one of the store looks the whole
  // file over, and moves a damaged one aside): a worker calls it before anything else, so
  // that check never falls on a thread that must not wait. False when it cannot be used.
  bool Ready();
  // Closes the calling thread's connection; a worker thread calls it before it ends.
  void Release();

  // The stored measurement of the clip as it is now on disk; none when it was never
  // measured, has changed since, is gone, or the database cannot be read.
  std::optional<ClipLoudness> Find(const QString& clipPath);
  // Keeps the measurement of the clip as it is now on disk, in place of any earlier one.
  bool Store(const QString& clipPath, const ClipLoudness& loudness);
  // The stored measurement, else the clip measured and stored; none when it cannot be
  // measured (error then holds the meter's code, kMeasureStopped when stop was raised, or
  // kMeasureBusy). measuredNow tells a measurement just taken from one found stored.
  // Threads of one store never measure the same clip at once: the second gets kMeasureBusy
  // and leaves it to the first.
  std::optional<ClipLoudness> Measure(const QString& clipPath, int* error = nullptr,
                                      const std::atomic<bool>* stop = nullptr, bool* measuredNow = nullptr);
  static constexpr int kMeasureBusy = -1001;

  // A damaged database this store moved aside: where it was and where it went. Handed out
  // once, so the rebuild is logged once ("ERR", "CLIP ANALYSIS DATABASE REBUILT", Detail()).
  struct Rebuilt {
    QString path;
    QString movedTo;
    QString Detail() const { return path + QStringLiteral(" moved to ") + movedTo; }
  };
  std::optional<Rebuilt> TakeRebuilt();

  static constexpr int kSchemaVersion = 1;

 private:
  // The calling thread's open connection's name; empty when the database cannot be used.
  // A thread's connection stays open until the store goes.
  QString Connection();
  enum class Opened { Ready, Damaged, Unusable };
  Opened Open(const QString& name, bool check);
  void MoveAside();
  QString path_;
  QMutex mutex_;  // guards what follows
  QHash<quint64, QString> connections_;  // by thread serial (see the .cpp)
  QSet<QString> measuring_;  // clips a thread is measuring now
  bool checked_ = false;
  std::optional<Rebuilt> rebuilt_;
};
