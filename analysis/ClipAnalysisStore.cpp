#include "analysis/ClipAnalysisStore.h"

#include "platform/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// A serial per thread, never reused: a QThread's address may be, and a connection made on
// one thread must never be handed to another.
quint64 ThreadSerial() {
  static std::atomic<quint64> next{1};
  thread_local const quint64 serial = next++;
  return serial;
}

bool Exec(QSqlDatabase& db, const QString& sql, QVariant* first = nullptr, QSqlError* error = nullptr) {
  QSqlQuery q(db);
  if (!q.exec(sql)) {
    if (error) *error = q.lastError();
    return false;
  }
  if (first) *first = q.next() ? q.value(0) : QVariant();
  return true;
}

// SQLite's codes for a file that is not, or no longer, a database.
bool IsDamage(const QSqlError& error) {
  const QString code = error.nativeErrorCode();
  return code == QLatin1String("11") || code == QLatin1String("26");  // SQLITE_CORRUPT, SQLITE_NOTADB
}

double FromColumn(const QVariant& v) {
  return v.isNull() ? -std::numeric_limits<double>::infinity() : v.toDouble();
}

QVariant ToColumn(double value) { return std::isfinite(value) ? QVariant(value) : QVariant(); }

}  // namespace

QString ClipAnalysisStore::DefaultPath() { return paths::DataFolder() + QStringLiteral("/clip-analysis.sqlite"); }

ClipAnalysisStore::ClipAnalysisStore(QString databasePath) : path_(std::move(databasePath)) {}

ClipAnalysisStore::~ClipAnalysisStore() {
  for (const QString& name : std::as_const(connections_)) QSqlDatabase::removeDatabase(name);
}

QString ClipAnalysisStore::Connection() {
  const quint64 thread = ThreadSerial();
  QMutexLocker lock(&mutex_);
  if (auto it = connections_.constFind(thread); it != connections_.cend()) return *it;
  static std::atomic<quint64> made{1};
  const QString name = QStringLiteral("clip-analysis-%1").arg(made++);
  QDir().mkpath(QFileInfo(path_).absolutePath());
  // The first connection looks the whole file over; a damaged one is moved aside while no
  // other connection of this store holds it.
  Opened opened = Open(name, !checked_);
  if (opened == Opened::Damaged) {
    QSqlDatabase::removeDatabase(name);
    MoveAside();
    opened = Open(name, false);
  }
  if (opened != Opened::Ready) {
    QSqlDatabase::removeDatabase(name);
    return {};
  }
  checked_ = true;
  connections_.insert(thread, name);
  return name;
}

bool ClipAnalysisStore::Ready() { return !Connection().isEmpty(); }

void ClipAnalysisStore::Release() {
  QString name;
  {
    QMutexLocker lock(&mutex_);
    name = connections_.take(ThreadSerial());
  }
  if (!name.isEmpty()) QSqlDatabase::removeDatabase(name);
}

ClipAnalysisStore::Opened ClipAnalysisStore::Open(const QString& name, bool check) {
  Opened result = Opened::Unusable;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path_);
    // Another program may be writing: wait for it rather than fail at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) return IsDamage(db.lastError()) ? Opened::Damaged : Opened::Unusable;
    QSqlQuery q(db);
    QVariant value;
    // Junk shows on the first read of the file; a file cut off in mid-write only when
    // its pages are walked.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
      result = IsDamage(q.lastError()) ? Opened::Damaged : Opened::Unusable;
    } else if (!q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
      // Under WAL a power cut can lose the last measurements, never the file's soundness:
      // they are taken again, and each one stored no longer waits for the disk.
      result = Opened::Unusable;
    } else if (check && (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() ||
                         q.value(0).toString() != QLatin1String("ok"))) {
      result = Opened::Damaged;
    } else if (QSqlError error; !Exec(db, QStringLiteral("PRAGMA user_version"), &value, &error)) {
      result = IsDamage(error) ? Opened::Damaged : Opened::Unusable;
    } else if (value.toInt() > kSchemaVersion) {
      result = Opened::Unusable;  // a later program's layout: leave it to that program
    } else if (value.toInt() == kSchemaVersion ||
               (Exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS clips (path TEXT PRIMARY KEY NOT NULL, "
                                        "size INTEGER NOT NULL, modified INTEGER NOT NULL, "
                                        "integrated_lufs REAL, true_peak_db REAL, measured INTEGER NOT NULL)")) &&
                Exec(db, QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion)))) {
      result = Opened::Ready;
    } else {
      result = Opened::Unusable;
    }
    q.finish();
    if (result != Opened::Ready) db.close();
  }
  return result;
}

void ClipAnalysisStore::MoveAside() {
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = path_ + QStringLiteral(".damaged-") + stamp;
  for (int n = 2; QFileInfo::exists(target); ++n)
    target = path_ + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
  if (!QFile::rename(path_, target)) {
    // Not even movable: it goes, so the station keeps a working database.
    QFile::remove(path_);
    target.clear();
  }
  // The journal belongs to the damaged file, not to the new one.
  const QString wal = path_ + QStringLiteral("-wal");
  if (target.isEmpty() || !QFile::rename(wal, target + QStringLiteral("-wal"))) QFile::remove(wal);
  QFile::remove(path_ + QStringLiteral("-shm"));
  rebuilt_ = Rebuilt{path_, target.isEmpty() ? QStringLiteral("(removed)") : target};
}

std::optional<ClipAnalysisStore::Rebuilt> ClipAnalysisStore::TakeRebuilt() {
  QMutexLocker lock(&mutex_);
  return std::exchange(rebuilt_, std::nullopt);
}

std::optional<ClipLoudness> ClipAnalysisStore::Find(const QString& clipPath) {
  const QFileInfo clip(clipPath);
  if (!clip.isFile()) return std::nullopt;
  const QString name = Connection();
  if (name.isEmpty()) return std::nullopt;
  QSqlQuery q(QSqlDatabase::database(name, false));
  q.prepare(QStringLiteral("SELECT integrated_lufs, true_peak_db FROM clips WHERE path = ? AND size = ? AND modified = ?"));
  q.addBindValue(clip.absoluteFilePath());
  q.addBindValue(clip.size());
  q.addBindValue(clip.lastModified().toMSecsSinceEpoch());
  if (!q.exec() || !q.next()) return std::nullopt;
  return ClipLoudness{FromColumn(q.value(0)), FromColumn(q.value(1))};
}

bool ClipAnalysisStore::Store(const QString& clipPath, const ClipLoudness& loudness) {
  const QFileInfo clip(clipPath);
  if (!clip.isFile()) return false;
  const QString name = Connection();
  if (name.isEmpty()) return false;
  QSqlQuery q(QSqlDatabase::database(name, false));
  q.prepare(QStringLiteral("INSERT OR REPLACE INTO clips (path, size, modified, integrated_lufs, true_peak_db, measured) "
                           "VALUES (?, ?, ?, ?, ?, ?)"));
  q.addBindValue(clip.absoluteFilePath());
  q.addBindValue(clip.size());
  q.addBindValue(clip.lastModified().toMSecsSinceEpoch());
  q.addBindValue(ToColumn(loudness.integratedLufs));
  q.addBindValue(ToColumn(loudness.truePeakDb));
  q.addBindValue(QDateTime::currentSecsSinceEpoch());
  return q.exec();
}

std::optional<ClipLoudness> ClipAnalysisStore::Measure(const QString& clipPath, int* error,
                                                      const std::atomic<bool>* stop, bool* measuredNow) {
  if (error) *error = 0;
  if (measuredNow) *measuredNow = false;
  if (auto known = Find(clipPath)) return known;
  const QString key = QFileInfo(clipPath).absoluteFilePath();
  {
    QMutexLocker lock(&mutex_);
    if (measuring_.contains(key)) {
      if (error) *error = kMeasureBusy;
      return std::nullopt;
    }
    measuring_.insert(key);
  }
  // Size and time are taken before decoding: a file written meanwhile then no longer
  // matches its row and is measured again next time.
  const QFileInfo before(clipPath);
  ClipLoudness loudness;
  const int e = MeasureClipLoudness(clipPath, &loudness, stop);
  if (e == 0) {
    const QFileInfo after(clipPath);
    if (after.size() == before.size() && after.lastModified() == before.lastModified()) Store(clipPath, loudness);
  }
  {
    QMutexLocker lock(&mutex_);
    measuring_.remove(key);
  }
  if (e != 0) {
    if (error) *error = e;
    return std::nullopt;
  }
  if (measuredNow) *measuredNow = true;
  return loudness;
}
