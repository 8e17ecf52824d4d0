// The background measuring: each clip the database lacks measured once and told once
// (stored ones, duplicates, unreadable and missing files left alone, a changed file
// measured again), a list handed over again costing nothing, and a stop in the middle of a
// long clip that leaves it unmeasured.
#include "analysis/BackgroundAnalyzer.h"
#include "analysis/ClipAnalysisStore.h"

#include "support/ToneClip.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

#include <memory>

namespace {

// Waits for the analyser's idle signal (or the limit); false on the limit.
bool WaitIdle(QSignalSpy& idle, int count, int limitMs = 120000) {
  QDeadlineTimer deadline(limitMs);
  while (idle.count() < count && !deadline.hasExpired()) idle.wait(200);
  return idle.count() >= count;
}

QStringList Told(const QSignalSpy& spy) {
  QStringList out;
  for (const QList<QVariant>& args : spy) out << args.at(0).toString();
  out.sort();
  return out;
}

bool Touch(const QString& path, int secondsLater) {
  QFile f(path);
  return f.open(QIODevice::ReadWrite) &&
         f.setFileTime(QFileInfo(path).lastModified().addSecs(secondsLater), QFileDevice::FileModificationTime);
}

}  // namespace

TEST(BackgroundAnalyzer, MeasuresEachClipTheDatabaseLacksOnce) {
  QTemporaryDir dir;
  QString error;
  const QString stored = dir.filePath(QStringLiteral("stored.mp3"));
  const QString changed = dir.filePath(QStringLiteral("changed.mp3"));
  const QString fresh = dir.filePath(QStringLiteral("fresh.mp3"));
  const QString junk = dir.filePath(QStringLiteral("junk.mp3"));
  const QString gone = dir.filePath(QStringLiteral("gone.mp3"));
  for (const QString& clip : {stored, changed, fresh})
    ASSERT_TRUE(MakeClipMp3(clip, {{3, 1000, -20}}, &error)) << error.toStdString();
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(5000, 'x'));
  f.close();

  ClipAnalysisStore store(dir.filePath(QStringLiteral("clip-analysis.sqlite")));
  ASSERT_TRUE(store.Store(stored, ClipLoudness{-99, -50}));
  ASSERT_TRUE(store.Store(changed, ClipLoudness{-99, -50}));
  ASSERT_TRUE(Touch(changed, 60));  // another recording put in its place

  BackgroundAnalyzer analyzer(store);
  QSignalSpy measured(&analyzer, &BackgroundAnalyzer::clipMeasured);
  QSignalSpy idle(&analyzer, &BackgroundAnalyzer::idle);
  const QStringList list{stored, fresh, junk, changed, gone, fresh};
  analyzer.SetClips(list);
  ASSERT_TRUE(WaitIdle(idle, 1));
  EXPECT_EQ(Told(measured), (QStringList{changed, fresh}));
  EXPECT_DOUBLE_EQ(store.Find(stored)->integratedLufs, -99) << "a stored clip was measured again";
  ASSERT_TRUE(store.Find(changed));
  EXPECT_NEAR(store.Find(changed)->integratedLufs, -20 - 3, 3);
  ASSERT_TRUE(store.Find(fresh));
  EXPECT_FALSE(store.Find(junk));

  // The same list again (the songs list changed elsewhere): nothing is measured or told.
  analyzer.SetClips(list);
  ASSERT_TRUE(WaitIdle(idle, 2));
  EXPECT_EQ(measured.count(), 2);

  // A clip changed while the program runs is measured again when the list comes next.
  ASSERT_TRUE(Touch(fresh, 120));
  analyzer.SetClips(list);
  ASSERT_TRUE(WaitIdle(idle, 3));
  EXPECT_EQ(Told(measured), (QStringList{changed, fresh, fresh}));
  EXPECT_FALSE(analyzer.Scheduling().isEmpty());
}

TEST(BackgroundAnalyzer, StopsInTheMiddleOfALongClip) {
  QTemporaryDir dir;
  QString error;
  const QString piece = dir.filePath(QStringLiteral("piece.mp3"));
  ASSERT_TRUE(MakeClipMp3(piece, {{10, 440, -12}}, &error)) << error.toStdString();
  // An hour and more of MP3 frames, far longer than the wait below measures.
  QFile in(piece);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  const QString longClip = dir.filePath(QStringLiteral("long.mp3"));
  QFile out(longClip);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  for (int i = 0; i < 400; ++i) out.write(bytes);
  out.close();

  ClipAnalysisStore store(dir.filePath(QStringLiteral("clip-analysis.sqlite")));
  auto analyzer = std::make_unique<BackgroundAnalyzer>(store);
  QSignalSpy ready(analyzer.get(), &BackgroundAnalyzer::storeReady);
  QSignalSpy measured(analyzer.get(), &BackgroundAnalyzer::clipMeasured);
  analyzer->SetClips({longClip, piece});
  ASSERT_TRUE(ready.wait(30000));
  QTest::qWait(300);  // well into the long clip
  QElapsedTimer stopping;
  stopping.start();
  analyzer.reset();
  // Generous: a stop that waited for the clip would take minutes here.
  EXPECT_LT(stopping.elapsed(), 5000);
  QCoreApplication::processEvents();
  EXPECT_EQ(measured.count(), 0);
  EXPECT_FALSE(store.Find(longClip)) << "the long clip was measured to its end";
  EXPECT_FALSE(store.Find(piece)) << "a clip was measured after the stop";
}
