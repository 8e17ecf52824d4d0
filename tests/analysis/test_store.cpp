// The clip-analysis database: a clip measured once and found again, measured again when
// its file changes, damaged files moved aside and made anew (said once), and threads and
// programs sharing the one file.
#include "analysis/ClipAnalysisStore.h"

#include "scanner/ScopedEnv.h"
#include "support/ToneClip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

QString WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(bytes);
  return path;
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Files the store can key (it reads only their size and time): the measurements are set.
QStringList MakeClipFiles(const QString& folder, int count) {
  QStringList out;
  for (int i = 0; i < count; ++i)
    out << WriteFile(folder + QStringLiteral("/clip%1.mp3").arg(i), QByteArray::number(i));
  return out;
}

ClipLoudness Loudness(double lufs, double peak) { return ClipLoudness{lufs, peak}; }

// The database files' names beside the database, other than the database itself.
QStringList MovedAside(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("clip-analysis.sqlite.damaged-*")}, QDir::Files);
}

}  // namespace

TEST(ClipAnalysisStore, KeepsAMeasurementUntilTheFileChanges) {
  QTemporaryDir dir;
  QString error;
  const QString clip = dir.filePath(QStringLiteral("song.mp3"));
  ASSERT_TRUE(MakeClipMp3(clip, {{4, 1000, -20}}, &error)) << error.toStdString();
  ClipAnalysisStore store(dir.filePath(QStringLiteral("db/clip-analysis.sqlite")));
  EXPECT_FALSE(store.Find(clip));
  const auto first = store.Measure(clip);
  ASSERT_TRUE(first);
  ASSERT_TRUE(store.Find(clip));
  EXPECT_DOUBLE_EQ(store.Find(clip)->integratedLufs, first->integratedLufs);

  // A stored figure is used as it stands: the clip is not decoded again.
  ASSERT_TRUE(store.Store(clip, Loudness(-99.0, -50.0)));
  EXPECT_DOUBLE_EQ(store.Measure(clip)->integratedLufs, -99.0);

  // The same path, another recording (size or time differs): measured again.
  ASSERT_TRUE(MakeClipMp3(clip, {{4, 1000, -6}}, &error)) << error.toStdString();
  QFile f(clip);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QFileInfo(clip).lastModified().addSecs(60), QFileDevice::FileModificationTime));
  f.close();
  EXPECT_FALSE(store.Find(clip));
  const auto again = store.Measure(clip);
  ASSERT_TRUE(again);
  EXPECT_GT(again->integratedLufs, first->integratedLufs + 10);
  EXPECT_DOUBLE_EQ(store.Find(clip)->integratedLufs, again->integratedLufs);

  // Silence keeps its -infinity through the database.
  const QString silent = dir.filePath(QStringLiteral("silent.mp3"));
  ASSERT_TRUE(MakeClipMp3(silent, {{2, 0}}, &error)) << error.toStdString();
  ASSERT_TRUE(store.Measure(silent));
  const auto stored = store.Find(silent);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(std::isinf(stored->integratedLufs) && stored->integratedLufs < 0);

  int code = 0;
  EXPECT_FALSE(store.Measure(dir.filePath(QStringLiteral("gone.mp3")), &code));
  EXPECT_NE(code, 0);
  EXPECT_FALSE(store.TakeRebuilt());
}

TEST(ClipAnalysisStore, SurvivesItsProgramAndIsShared) {
  QTemporaryDir dir;
  const QString db = dir.filePath(QStringLiteral("clip-analysis.sqlite"));
  const QStringList clips = MakeClipFiles(dir.path(), 40);
  {
    ClipAnalysisStore first(db);
    for (int i = 0; i < clips.size(); ++i) ASSERT_TRUE(first.Store(clips[i], Loudness(-i, -1)));
  }
  // A second program, and its worker threads, each with a connection of its own, reading
  // and writing while a third program writes too.
  ClipAnalysisStore second(db);
  ClipAnalysisStore third(db);
  std::vector<std::thread> threads;
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 5; ++round)
        for (int i = 0; i < clips.size(); ++i) {
          const auto found = second.Find(clips[i]);
          if (!found || found->integratedLufs != -i) ++wrong[size_t(t)];
          if (!third.Store(clips[i], Loudness(-i, -2))) ++wrong[size_t(t)];
        }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
  EXPECT_FALSE(second.TakeRebuilt());
  EXPECT_FALSE(third.TakeRebuilt());
}

TEST(ClipAnalysisStore, DamagedDatabaseIsMovedAsideRebuiltAndSaidOnce) {
  struct Case {
    const char* name;
    // Spoils the database file (a good one with a few hundred rows, closed); false to
    // leave it, when the file is sound and must be kept.
    std::function<void(const QString& db)> spoil;
    bool damaged;
  };
  const Case cases[] = {
      {"junk", [](const QString& db) { WriteFile(db, QByteArray(20000, '\x5a')); }, true},
      {"header then junk",
       [](const QString& db) { WriteFile(db, ReadFile(db).left(100) + QByteArray(20000, '\x01')); }, true},
      {"cut off in mid-write",
       [](const QString& db) {
         QFile f(db);
         f.resize(f.size() / 2 + 100);
       },
       true},
      {"pages overwritten",
       [](const QString& db) {
         QByteArray bytes = ReadFile(db);
         bytes.replace(4096, 4096, QByteArray(4096, '\xff'));
         WriteFile(db, bytes);
       },
       true},
      {"empty file", [](const QString& db) { WriteFile(db, QByteArray()); }, false},
      {"sound", [](const QString&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("clip-analysis.sqlite"));
    const QStringList clips = MakeClipFiles(dir.path(), 300);
    {
      ClipAnalysisStore writer(db);
      for (const QString& clip : clips) ASSERT_TRUE(writer.Store(clip, Loudness(-23, -1)));
    }
    ASSERT_FALSE(QFileInfo::exists(db + QStringLiteral("-wal"))) << "the journal was not folded in on close";
    c.spoil(db);
    const QByteArray spoilt = ReadFile(db);

    ClipAnalysisStore store(db);
    // Whatever the file was, the store works after its first use.
    const bool firstFound = bool(store.Find(clips[0]));
    ASSERT_TRUE(store.Store(clips[1], Loudness(-14, 0.5)));
    ASSERT_TRUE(store.Find(clips[1]));
    EXPECT_DOUBLE_EQ(store.Find(clips[1])->truePeakDb, 0.5);

    const auto rebuilt = store.TakeRebuilt();
    const QStringList aside = MovedAside(dir.path());
    if (c.damaged) {
      EXPECT_FALSE(firstFound);
      ASSERT_TRUE(rebuilt);
      ASSERT_EQ(aside.size(), 1);
      EXPECT_EQ(rebuilt->path, db);
      EXPECT_EQ(rebuilt->movedTo, dir.filePath(aside[0]));
      EXPECT_EQ(rebuilt->Detail(), db + QStringLiteral(" moved to ") + dir.filePath(aside[0]));
      EXPECT_EQ(ReadFile(rebuilt->movedTo), spoilt) << "the damaged file was not kept as it was";
    } else {
      EXPECT_FALSE(rebuilt);
      EXPECT_TRUE(aside.isEmpty());
      if (!spoilt.isEmpty()) {
        EXPECT_TRUE(firstFound) << "a sound database lost its rows";
      }
    }
    // Said once: not again by this store, nor by the next program to open the new file.
    EXPECT_FALSE(store.TakeRebuilt());
    ClipAnalysisStore next(db);
    EXPECT_TRUE(next.Find(clips[1]));
    EXPECT_FALSE(next.TakeRebuilt());
  }
}

TEST(ClipAnalysisStore, DefaultsToTheSharedDataFolder) {
  QTemporaryDir dir;
  ScopedEnv data("XDG_DATA_HOME", dir.path());
  EXPECT_EQ(ClipAnalysisStore::DefaultPath(), dir.path() + QStringLiteral("/korvoxa/clip-analysis.sqlite"));
}

TEST(ClipAnalysisStore, SharesTheFileAndLeavesALaterLayoutAlone) {
  QTemporaryDir dir;
  const QString db = dir.filePath(QStringLiteral("clip-analysis.sqlite"));
  const QStringList clips = MakeClipFiles(dir.path(), 1);
  ClipAnalysisStore store(db);
  ASSERT_TRUE(store.Store(clips[0], Loudness(-23, -1)));
  {
    // What another program sees while this one holds the file.
    QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
    raw.setDatabaseName(db);
    ASSERT_TRUE(raw.open());
    QSqlQuery q(raw);
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("wal"));
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), ClipAnalysisStore::kSchemaVersion);
    // A later program's layout: this one must neither use it nor move it aside.
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version=%1").arg(ClipAnalysisStore::kSchemaVersion + 1)));
    q.finish();
    raw.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("raw"));
  ClipAnalysisStore older(db);
  EXPECT_FALSE(older.Find(clips[0]));
  EXPECT_FALSE(older.Store(clips[0], Loudness(-10, 0)));
  EXPECT_FALSE(older.TakeRebuilt());
  EXPECT_TRUE(MovedAside(dir.path()).isEmpty());
}
