// nowplaying.json: its content for a state, its times, and the writer that keeps only the
// newest state and never leaves half a file.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "onair/LatestFileWriter.h"
#include "onair/NowPlayingFile.h"

namespace {

// Reports a parse failure as a non-fatal test failure with Qt's message, then returns
// doc.object(), which is an empty object when parsing failed or the top level is not an object, so
// later lookups fail their comparisons instead of crashing.
QJsonObject Parse(const QByteArray& bytes) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  return doc.object();
}

TEST(NowPlayingJson, NowAndNextAsWebPagesReadThem) {
  // A fixed offset of 3600 s renders as +01:00 in every time string below.
  const QDateTime at(QDate(2001, 3, 7), QTime(9, 5, 3), QTimeZone(3600));
  OnAirClip clip;
  clip.serial = 12;
  clip.deck = 2;
  clip.path = QStringLiteral("/music/Björk/Jóga.mp3");
  clip.title = QStringLiteral("Jóga");
  clip.artist = QStringLiteral("Björk");
  clip.duration = 305.2;
  clip.category = QStringLiteral("CLP");
  // One minute before `at`, so started_at reads 09:04:03 while updated_at reads 09:05:03, proving
  // each field is formatted from its own time and not from the write time.
  clip.startedAt = at.addSecs(-60);
  NextClip next;
  next.deck = 1;
  next.path = QStringLiteral("/music/Next.mp3");
  next.title = QStringLiteral("Next");
  next.duration = 184;

  const QByteArray bytes = NowPlayingJson(clip, next, at);
  EXPECT_TRUE(bytes.contains("Jóga"));  // UTF-8 as it is, not escaped
  const QJsonObject root = Parse(bytes);
  const QJsonObject now = root.value(QStringLiteral("now")).toObject();
  EXPECT_EQ(now.value(QStringLiteral("title")).toString(), clip.title);
  EXPECT_EQ(now.value(QStringLiteral("artist")).toString(), clip.artist);
  EXPECT_EQ(now.value(QStringLiteral("path")).toString(), clip.path);
  EXPECT_EQ(now.value(QStringLiteral("deck")).toInt(), 2);
  EXPECT_EQ(now.value(QStringLiteral("category")).toString(), QStringLiteral("CLP"));
  EXPECT_EQ(now.value(QStringLiteral("started_at")).toString(), QStringLiteral("2001-03-07T09:04:03.000+01:00"));
  // The fractional duration survives as a double; 305.2 is not rounded to whole seconds.
  EXPECT_DOUBLE_EQ(now.value(QStringLiteral("duration")).toDouble(), 305.2);
  EXPECT_EQ(now.value(QStringLiteral("serial")).toInt(), 12);
  const QJsonObject nextObject = root.value(QStringLiteral("next")).toObject();
  EXPECT_EQ(nextObject.value(QStringLiteral("title")).toString(), QStringLiteral("Next"));
  // An integer duration of 184 reads back as the number 184.0.
  EXPECT_DOUBLE_EQ(nextObject.value(QStringLiteral("duration")).toDouble(), 184.0);
  EXPECT_EQ(root.value(QStringLiteral("updated_at")).toString(), QStringLiteral("2001-03-07T09:05:03.000+01:00"));

  // Nothing on air and nothing waiting: both present, both null.
  const QJsonObject idle = Parse(NowPlayingJson(std::nullopt, NextClip{}, at));
  // A default NextClip counts as nothing waiting and is written as null, the same as the empty
  // optional for now.
  EXPECT_TRUE(idle.value(QStringLiteral("now")).isNull());
  EXPECT_TRUE(idle.value(QStringLiteral("next")).isNull());
  EXPECT_TRUE(idle.contains(QStringLiteral("now")) && idle.contains(QStringLiteral("next")));
}

// The zero offset must still print +00:00, the negative case has a half hour (-05:30), and the
// milliseconds (.250) are always kept.
TEST(NowPlayingJson, TimesAlwaysCarryTheirOffset) {
  const struct {
    int offsetSeconds;
    const char* expected;
  } cases[] = {
      {0, "2024-07-01T23:59:58.250+00:00"},
      {2 * 3600, "2024-07-01T23:59:58.250+02:00"},
      {-(5 * 3600 + 30 * 60), "2024-07-01T23:59:58.250-05:30"},
  };
  for (const auto& c : cases) {
    const QDateTime t(QDate(2024, 7, 1), QTime(23, 59, 58, 250), QTimeZone(c.offsetSeconds));
    // QDateTime equality compares the instant, so the round trip checks that the offset text
    // parses back to the same moment.
    EXPECT_EQ(IsoTimeWithOffset(t), QString::fromLatin1(c.expected));
    // What a reader makes of it is the same moment.
    EXPECT_EQ(QDateTime::fromString(IsoTimeWithOffset(t), Qt::ISODateWithMs), t) << c.expected;
  }
}

TEST(LatestFileWriter, TheNewestContentWinsAndTheFileIsNeverHalfWritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("nowplaying.json"));
  {
    // The writer lives in an inner scope so that its destructor runs before the final read.
    LatestFileWriter writer(path);
    // Large enough that a reader racing a plain rewrite would see a short file.
    for (int i = 0; i < 200; ++i) {
      // Each payload is 65536 copies of one letter, cycling a to z, followed by its decimal index.
      // The last one (i = 199) therefore ends in "199".
      writer.Write(QByteArray(64 * 1024, char('a' + i % 26)) + QByteArray::number(i));
      QFile f(path);
      // The open can fail before the first write has landed, and then this round's check is
      // skipped.
      if (f.open(QIODevice::ReadOnly)) {
        const QByteArray seen = f.readAll();
        // Every complete payload is at least 64 KiB, so anything shorter can only be part of one.
        EXPECT_GE(seen.size(), 64 * 1024) << "a reader saw a half-written file";
      }
    }
    // Stopping writes what still waits.
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Earlier contents may be dropped, but the last one written must be what the file holds.
  EXPECT_TRUE(f.readAll().endsWith("199"));
  // QDir::Hidden is included so that a temporary file whose name starts with a dot is counted too.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden) == QStringList{QStringLiteral("nowplaying.json")})
      << "a temporary file was left behind";
}

TEST(LatestFileWriter, AFolderThatIsGoneFailsQuietlyAndTheNextWriteTriesAgain) {
  QTemporaryDir dir;
  // The folder is never created, so the first write must fail.
  const QString folder = dir.filePath(QStringLiteral("station"));
  LatestFileWriter writer(folder + QStringLiteral("/nowplaying.json"));
  writer.Write("{}");
  // QTRY_COMPARE keeps the event loop running until the attempt is counted. A failed attempt
  // counts both in Writes and in Failures.
  QTRY_COMPARE(writer.Writes(), 1);
  EXPECT_EQ(writer.Failures(), 1);
  ASSERT_TRUE(QDir().mkpath(folder));
  // Once the folder exists, the next write succeeds. Failures staying at 1 shows that the earlier
  // failure did not stop the writer.
  writer.Write("{\"now\":null}");
  QTRY_COMPARE(writer.Writes(), 2);
  EXPECT_EQ(writer.Failures(), 1);
  QFile f(writer.Path());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file holds exactly the bytes given, with nothing added such as a trailing newline.
  EXPECT_EQ(f.readAll(), QByteArray("{\"now\":null}"));
}

}  // namespace
