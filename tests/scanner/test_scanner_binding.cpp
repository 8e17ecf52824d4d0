// The programs' binding to the scanner library: the three outcomes and what each logs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ScanTree.h"
#include "ScopedEnv.h"
#include "platform/Clock.h"
#include "platform/PlayLog.h"
#include "scanner/binding/ScannerBinding.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ScannerBindingTest : public ::testing::Test {
 protected:
  ScannerBindingTest() {
    tree.File(QStringLiteral("Rock/a.mp3"));
    tree.File(QStringLiteral("Jazz/b.MP3"));
    tree.File(QStringLiteral("Jazz/two\nlines.mp3"));  // no play list can hold it
    tree.File(QStringLiteral("notes.txt"));
    log.SetEnabled(true);
  }
  QByteArray LogBytes() const { return ReadAll(log.FilePath()); }

  ScanTree tree;
  QTemporaryDir driveC;
  QTemporaryDir station;
  ScopedEnv driveCEnv{"KORVO_DRIVE_C", driveC.path()};
  ScopedEnv rootsEnv{"KORVO_SCAN_ROOTS", tree.Root()};
  FixedClock clock{QDateTime(QDate(2026, 5, 4), QTime(10, 0, 0))};
  PlayLog log{clock, station.path() + QLatin1Char('/')};
};

// Each log line after its date and time.
QByteArrayList Entries(const QByteArray& log) {
  QByteArrayList out;
  for (const QByteArray& line : log.split('\n'))
    if (!line.isEmpty()) out << line.mid(24);
  return out;
}

TEST_F(ScannerBindingTest, OutcomesOfTheLibraries) {
  // A folder under a plain file can be neither made nor written, even by root.
  const QString plainFile = driveC.filePath(QStringLiteral("a file"));
  ASSERT_TRUE(QFile(plainFile).open(QIODevice::WriteOnly));
  const QString unwritable = plainFile + QStringLiteral("/drive_c");
  struct Case {
    const char* name;
    QString library;
    QString driveC;  // where the profile goes
    scanner::BindingOutcome outcome;
    int result;              // of RunDriveScan
    QByteArrayList entries;  // the log entries it writes, after date and time
  };
  const Case cases[] = {
      {"absent", QDir(station.path()).filePath(QStringLiteral("NoSuchTuneSweep")), driveC.path(),
       scanner::BindingOutcome::LibraryAbsent, 0, {}},
      {"no FIND_main", QStringLiteral(NO_EXPORT_SCANNER), driveC.path(), scanner::BindingOutcome::NoExport, -1,
       {"\"ERR\",\"Can't Load TuneSweep.dll\",\"Auto Play List Not Created\"\r"}},
      {"the scanner", QStringLiteral(TUNE_SWEEP), driveC.path(), scanner::BindingOutcome::Ran, 2,
       {"\"ACC\",\"Auto Play List Created\",\"\"\r",
        "\"ERR\",\"1 clips left out: names a play list cannot hold\",\"" +
            (driveC.path() + "/_mp3files.txt").toUtf8() + "\"\r"}},
      {"profile not written", QStringLiteral(TUNE_SWEEP), unwritable, scanner::BindingOutcome::NotWritten,
       scanner::kProfileNotWritten, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnv profileIn("KORVO_DRIVE_C", c.driveC);
    QFile::remove(log.FilePath());
    const scanner::ScannerCall call = scanner::CallFindMain(c.library);
    EXPECT_EQ(call.outcome, c.outcome);
    EXPECT_EQ(call.clips, c.result > 0 ? c.result : 0);
    EXPECT_EQ(call.leftOut, c.outcome == scanner::BindingOutcome::Ran ? 1 : 0);
    EXPECT_TRUE(LogBytes().isEmpty()) << "CallFindMain logs nothing";

    EXPECT_EQ(scanner::RunDriveScan(log, c.library), c.result);
    const QByteArrayList entries = Entries(LogBytes());
    if (c.outcome != scanner::BindingOutcome::NotWritten) {
      EXPECT_EQ(entries, c.entries);
      EXPECT_TRUE(call.reason.isEmpty()) << qPrintable(call.reason);
      continue;
    }
    // The system's words and the file: not "Auto Play List Created" for a list never made.
    EXPECT_TRUE(call.reason.contains(unwritable + "/_mp3files.txt")) << qPrintable(call.reason);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0], "\"ERR\",\"" + scanner::NotWrittenText(call.reason).toUtf8() + "\",\"Auto Play List Not Created\"\r");
  }
}

// A bare name that no folder holds is an absent library, not a failure of the caller.
TEST_F(ScannerBindingTest, BareNameNotFoundAnywhereIsAbsent) {
  EXPECT_EQ(scanner::CallFindMain(QStringLiteral("NoSuchTuneSweepAnywhere")).outcome,
            scanner::BindingOutcome::LibraryAbsent);
}

}  // namespace
