// The station started over a damaged clip-analysis database (junk, or a file cut off in
// mid-write): it starts as ever, says so once (one "ERR" entry, one status-line text), and
// its background worker measures the songs list's clips again into the new file.
#include "app/RealStation.h"

#include "analysis/BackgroundAnalyzer.h"
#include "analysis/ClipAnalysisStore.h"
#include "formats/PrlWriter.h"
#include "scanner/ScopedEnv.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Returns an empty array when the file cannot be opened, so a missing moved copy fails the
// comparison against the spoilt bytes.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(StationAnalysisRun, DamagedDatabaseIsSaidOnceAndTheListMeasuredAgain) {
  struct Case {
    const char* name;
    std::function<void(const QString& db)> spoil;
  };
  const Case cases[] = {
      {"filled with junk",
       [](const QString& db) {
         QFile f(db);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         // Opening WriteOnly truncates the file, so the database becomes just these 30000
         // identical bytes.
         f.write(QByteArray(30000, '\x5a'));
       }},
      {"cut off in mid-write",
       [](const QString& db) {
         QFile f(db);
         // Keeps the first half plus 100 bytes; a 200000-byte file, for example, is cut to 100100
         // bytes.
         ASSERT_TRUE(f.resize(f.size() / 2 + 100));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RealStation s;
    // Set before DefaultPath is read, so the database path is taken with the test's data folder in
    // effect.
    ScopedEnv data("XDG_DATA_HOME", s.dir.filePath(QStringLiteral("data")));
    const QString db = ClipAnalysisStore::DefaultPath();
    QString error;
    QStringList clips;
    QList<PrlClip> lines;
    for (const char* name : {"Alpha Tone.mp3", "Bravo Tone.mp3"}) {
      ASSERT_TRUE(MakeToneMp3(s.music, QString::fromLatin1(name), 440, 4, &error)) << error.toStdString();
      clips << s.music + u'/' + QString::fromLatin1(name);
      lines << PrlClip{QStringLiteral("00:00:04:00"), clips.last()};
    }
    const QString prl = s.startFolder + QStringLiteral("StartUp.prl");
    // The program file is written with its default save values and then made the start-up program,
    // so the station loads these two clips as its songs list.
    ASSERT_EQ(prl::SavePrl(prl, PrlWriterKind::MainSave, lines, PrlSaveValues{}), 0);
    s.settings.WriteSettingValue(QStringLiteral("Def OnStartUp Program"), prl);
    // The play log is switched on so that the "ERR" entry checked below is written to a file that
    // can be read back.
    s.settings.WriteSettingValue(QStringLiteral("Keep Play Log"), QStringLiteral("1"));
    {
      // A database with the clips in it (figures no meter gives) and enough other rows to
      // span many pages, then spoilt.
      ClipAnalysisStore writer(db);
      // The writer lives only in this block, so it is gone before the file is spoilt; -99 LUFS is
      // far below any real measurement, and the check against -30 below tells a stale row from a
      // fresh one.
      for (const QString& clip : clips) ASSERT_TRUE(writer.Store(clip, ClipLoudness{-99, -50}));
      QDir().mkpath(s.dir.filePath(QStringLiteral("other")));
      for (int i = 0; i < 300; ++i) {
        QFile other(s.dir.filePath(QStringLiteral("other/%1.mp3").arg(i)));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write(QByteArray::number(i));
        other.close();
        ASSERT_TRUE(writer.Store(other.fileName(), ClipLoudness{-20, -1}));
      }
    }
    c.spoil(db);
    // The spoilt bytes are kept so the moved-aside copy can be compared with them byte for byte.
    const QByteArray spoilt = ReadAll(db);

    // As RealStation::Open, listening from before the start-up.
    s.log = std::make_unique<PlayLog>(s.clock, s.startFolder);
    s.ctx = std::make_unique<AppContext>(AppContext{s.settings, s.clock, s.dialogs, s.system, s.engine, *s.log,
                                                    s.startFolder, s.dir.filePath(QStringLiteral("drive_c")),
                                                    s.renamePrompt});
    s.window = std::make_unique<MainWindow>(*s.ctx);
    StationAnalysis& analysis = s.window->Analysis();
    // Both spies are attached before Start, so signals sent during start-up are counted too.
    QSignalSpy measured(&analysis, &StationAnalysis::clipMeasured);
    QSignalSpy status(&s.window->StationState(), &Station::statusChanged);
    s.window->Start();
    // Polls every 50 ms for up to two minutes, until one clipMeasured signal has arrived for each
    // clip.
    QDeadlineTimer deadline(120000);
    while (measured.count() < clips.size() && !deadline.hasExpired()) QTest::qWait(50);
    ASSERT_EQ(measured.count(), clips.size()) << "the list's clips were not measured again";
    QTest::qWait(300);  // anything said late would show now

    const QList<PlayLogEntry> entries = ReadPlayLog(s.log->FilePath());
    QList<PlayLogEntry> errors;
    for (const PlayLogEntry& e : entries)
      if (e.category == QLatin1String("ERR")) errors << e;
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].event, QStringLiteral("CLIP ANALYSIS DATABASE REBUILT"));
    // Takes the text after the first " moved to "; the check below then holds only if the text
    // before it is exactly the database path.
    const QString movedTo = errors[0].detail.section(QStringLiteral(" moved to "), 1);
    EXPECT_EQ(errors[0].detail, db + QStringLiteral(" moved to ") + movedTo);
    EXPECT_EQ(ReadAll(movedTo), spoilt) << "the damaged file was not kept as it was";
    int said = 0;
    for (const QList<QVariant>& args : status) said += args.at(0).toString() == StationAnalysis::RebuiltStatusText();
    EXPECT_EQ(said, 1);

    ClipAnalysisStore* store = analysis.Store();
    for (const QString& clip : clips) {
      const auto found = store->Find(clip);
      ASSERT_TRUE(found) << clip.toStdString();
      EXPECT_GT(found->integratedLufs, -30) << "the old figure survived";
    }
    // The rebuilt flag is expected to have been taken during start-up already, so it is not
    // reported a second time.
    EXPECT_FALSE(store->TakeRebuilt());
    // The window is destroyed while the ScopedEnv for this iteration is still alive, because
    // `data` was declared after `s` and would otherwise be destroyed first.
    s.window.reset();
  }
}
