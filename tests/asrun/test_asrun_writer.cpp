// The as-run writer on its thread: a header once per file, each line whole, a torn last
// line set apart, the on-air file a killed station leaves turned into lines at the next
// start, and lines that cannot be written kept in order until they can.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <mutex>
#include <utility>

#include <sys/stat.h>

#include "asrun/AsRunWriter.h"

namespace {

AsRunLine Line(const QDate& date, const QTime& at, const QString& title, const QString& ended = "complete") {
  AsRunLine l;
  l.date = date;
  l.onAirAt = at;
  l.played = 12.5;
  l.category = "CLP";
  l.title = title;
  l.path = "/music/" + title + ".mp3";
  l.ended = ended;
  return l;
}

const QDate kDay(2024, 3, 1);

class AsRunWriterTest : public ::testing::Test {
 protected:
  QString Folder() const { return dir.path() + '/'; }
  QByteArray Read(const QString& name) const {
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void Write(const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QList<AsRunLine> Lines(const QDate& date) const {
    asrun::AsRunFileContents c;
    asrun::ReadAsRunFile(dir.filePath(asrun::FileName(date)), c);
    return c.lines;
  }
  AsRunWriter::Report Recorder() {
    return [this](const QString& path, bool ok) {
      std::lock_guard lock(mutex);
      reports << std::make_pair(QFileInfo(path).fileName(), ok);
    };
  }

  QTemporaryDir dir;
  std::mutex mutex;
  QList<std::pair<QString, bool>> reports;
};

TEST_F(AsRunWriterTest, EachDayFileGetsItsHeaderOnceAndItsLinesInOrder) {
  const AsRunLine a = Line(kDay, QTime(23, 59, 0), "a");
  const AsRunLine b = Line(kDay.addDays(1), QTime(0, 0, 5), "b");
  const AsRunLine c = Line(kDay, QTime(23, 59, 30), "c");
  {
    AsRunWriter w(Folder());
    w.Append(a);
    w.Append(b);
    w.Flush();
    EXPECT_EQ(Read(asrun::FileName(kDay)), asrun::HeaderLine() + asrun::FormatLine(a));
  }
  AsRunWriter again(Folder());  // a later start of the station
  again.Append(c);
  again.Flush();
  EXPECT_EQ(Read(asrun::FileName(kDay)), asrun::HeaderLine() + asrun::FormatLine(a) + asrun::FormatLine(c));
  EXPECT_EQ(Read(asrun::FileName(kDay.addDays(1))), asrun::HeaderLine() + asrun::FormatLine(b));
  EXPECT_FALSE(QFile::exists(dir.filePath(asrun::kOnAirFileName)));
}

TEST_F(AsRunWriterTest, ALineTornByAKillIsSetApartFromTheNextOne) {
  const QByteArray torn = asrun::FormatLine(Line(kDay, QTime(8, 0), "torn")).left(30);
  Write(asrun::FileName(kDay), asrun::HeaderLine() + torn);
  const AsRunLine next = Line(kDay, QTime(8, 1), "next");
  AsRunWriter w(Folder());
  w.Append(next);
  w.Flush();
  EXPECT_EQ(Read(asrun::FileName(kDay)), asrun::HeaderLine() + torn + "\r\n" + asrun::FormatLine(next));
  EXPECT_EQ(Lines(kDay), QList<AsRunLine>{next});
}

TEST_F(AsRunWriterTest, TheOnAirFileFollowsTheClipsOnAir) {
  AsRunWriter w(Folder());
  const AsRunLine onAir = Line(kDay, QTime(8, 0), "playing", asrun::kOnAirEnd);
  w.SetOnAir({onAir});
  w.Flush();
  EXPECT_EQ(Read(asrun::kOnAirFileName), asrun::FormatLine(onAir));
  w.SetOnAir({});
  w.Flush();
  EXPECT_FALSE(QFile::exists(dir.filePath(asrun::kOnAirFileName)));
}

// Killed with two clips on air (a crossfade): the one whose line went out just before the
// kill is not written twice; the other becomes a line of its own, cut, its length unknown.
TEST_F(AsRunWriterTest, AKilledStationsClipsOnAirBecomeLinesAtTheNextStart) {
  AsRunLine outgoing = Line(kDay, QTime(8, 0, 0, 300), "outgoing", asrun::kOnAirEnd);
  AsRunLine incoming = Line(kDay, QTime(8, 3, 1, 700), "incoming", asrun::kOnAirEnd);
  outgoing.played = incoming.played = -1;
  AsRunLine outgoingDone = outgoing;
  outgoingDone.played = 184.2;
  outgoingDone.ended = "faded";
  Write(asrun::FileName(kDay), asrun::HeaderLine() + asrun::FormatLine(outgoingDone));
  Write(asrun::kOnAirFileName, asrun::FormatLine(outgoing) + asrun::FormatLine(incoming));

  {
    AsRunWriter w(Folder());
    w.Flush();
  }
  AsRunLine incomingCut = incoming;
  incomingCut.onAirAt = QTime(8, 3, 1, 700);
  incomingCut.ended = "cut";
  const QList<AsRunLine> lines = Lines(kDay);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].ended, "faded");
  EXPECT_EQ(lines[1], incomingCut);
  EXPECT_FALSE(QFile::exists(dir.filePath(asrun::kOnAirFileName)));
}

// Something not a file where the day's file should be: the writer never waits on it,
// says so once, keeps the lines (and the on-air file as it was, so a kill loses none) and
// writes them in order once it can.
TEST_F(AsRunWriterTest, LinesThatCannotBeWrittenWaitInOrder) {
  const QString name = asrun::FileName(kDay);
  const struct {
    const char* what;
    std::function<bool(const QString&)> block;
  } cases[] = {
      {"a folder", [](const QString& p) { return QDir().mkdir(p); }},
      {"a named pipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
  };
  for (const auto& c : cases) {
    reports.clear();
    const QString path = dir.filePath(name);
    ASSERT_TRUE(c.block(path)) << c.what;
    const AsRunLine playing = Line(kDay, QTime(9, 0), "first", asrun::kOnAirEnd);
    const AsRunLine first = Line(kDay, QTime(9, 0), "first");
    const AsRunLine second = Line(kDay, QTime(9, 4), "second");
    {
      AsRunWriter w(Folder(), Recorder());
      w.SetOnAir({playing});
      w.Flush();
      w.Append(first);
      w.SetOnAir({});
      w.Flush();
      w.Append(second);
      w.Flush();
      EXPECT_EQ(reports, (QList<std::pair<QString, bool>>{{name, false}})) << c.what;
      EXPECT_EQ(Read(asrun::kOnAirFileName), asrun::FormatLine(playing)) << c.what;

      QDir().rmdir(path);
      QFile::remove(path);
      w.Append(Line(kDay, QTime(9, 8), "third"));
      w.Flush();
      EXPECT_EQ(reports, (QList<std::pair<QString, bool>>{{name, false}, {name, true}})) << c.what;
      EXPECT_FALSE(QFile::exists(dir.filePath(asrun::kOnAirFileName))) << c.what;
    }
    QStringList titles;
    for (const AsRunLine& l : Lines(kDay)) titles << l.title;
    EXPECT_EQ(titles, QStringList({"first", "second", "third"})) << c.what;
    QFile::remove(dir.filePath(name));
  }
}

}  // namespace
