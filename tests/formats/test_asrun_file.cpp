// The as-run log's lines: RFC 4180 fields, a line written and read back whole whatever its
// title and path hold, and the lines a reader must leave out (torn by a kill, edited).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "formats/AsRunFile.h"
#include "formats/Csv.h"

namespace {

AsRunLine Spot() {
  AsRunLine l;
  l.date = QDate(2024, 3, 1);
  l.scheduled = "08:00";
  l.onAirAt = QTime(8, 0, 1, 480);
  l.played = 29.96;
  l.category = "ADV";
  l.block = "08:00";
  l.spotCode = "LOGO1-1";
  l.title = "MORNING SPOT";
  l.path = "/srv/drive_c/Adverts/LOGO1-1.MP3";
  l.ended = "complete";
  return l;
}

TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  struct Case {
    const char* value;
    const char* written;
  } cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"Smith, John", "\"Smith, John\""},
      {"12\" Mix", "\"12\"\" Mix\""},
      {"\"", "\"\"\"\""},
      {" leading blank", "\" leading blank\""},
      {"trailing blank ", "\"trailing blank \""},
      {"two\r\nlines", "two  lines"},
      {"Ünïcödé — ok", "Ünïcödé — ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(csv::Field(QString::fromUtf8(c.value)), QString::fromUtf8(c.written)) << c.value;
  EXPECT_EQ(csv::Line({"a", "b,c", ""}), QByteArray("a,\"b,c\",\r\n"));
}

TEST(Csv, LinesSplitBackIntoTheirFieldsOrAreRefused) {
  struct Case {
    const char* line;
    bool ok;
    QStringList fields;
  } cases[] = {
      {"a,b,c", true, {"a", "b", "c"}},
      {"a,,", true, {"a", "", ""}},
      {"", true, {""}},
      {"\"x, y\",\"say \"\"hi\"\"\"", true, {"x, y", "say \"hi\""}},
      {"\"\"", true, {""}},
      {"12\" Mix,b", true, {"12\" Mix", "b"}},  // a quote inside an unquoted field stays
      {"a,\"never closed", false, {}},
      {"a,\"closed\"then text", false, {}},
      {"\"a\"\"", false, {}},
  };
  for (const Case& c : cases) {
    QStringList fields;
    ASSERT_EQ(csv::SplitLine(QString::fromUtf8(c.line), fields), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(fields, c.fields) << c.line;
    }
  }
}

// Titles and paths as stations have them: commas, quotes (a path with '"' exists), blanks
// at the edges, other scripts; the length not known after a kill.
TEST(AsRunFile, ALineReadsBackAsItWasWritten) {
  AsRunLine unknownLength = Spot();
  unknownLength.played = -1;
  unknownLength.ended = "cut";
  AsRunLine song = Spot();
  song.category = "CLP";
  song.scheduled = "10:00";
  song.block = song.spotCode = "";
  song.title = "Earth, Wind & Fire - September";
  song.path = "/music/12\" Mixes/Sept, \"ext\".mp3";
  song.ended = "faded";
  AsRunLine odd = Spot();
  odd.title = " Ça va, \"très\" bien ";
  odd.path = "/music/日本/曲.mp3";
  odd.scheduled = odd.block = odd.spotCode = "";
  for (const AsRunLine& line : {Spot(), unknownLength, song, odd}) {
    const QByteArray bytes = asrun::FormatLine(line);
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    ASSERT_EQ(bytes.count('\n'), 1) << bytes.constData();
    AsRunLine back;
    ASSERT_TRUE(asrun::ParseLine(QString::fromUtf8(bytes.chopped(2)), back)) << bytes.constData();
    AsRunLine expected = line;
    expected.onAirAt = QTime(8, 0, 1, 400);  // kept to the tenth
    if (expected.played >= 0) expected.played = QString::number(line.played, 'f', 1).toDouble();
    EXPECT_EQ(back, expected) << bytes.constData();
  }
  EXPECT_EQ(asrun::FormatLine(Spot()),
            QByteArray("2024-03-01,08:00,08:00:01.4,30.0,ADV,08:00,LOGO1-1,MORNING SPOT,"
                       "/srv/drive_c/Adverts/LOGO1-1.MP3,complete\r\n"));
  EXPECT_EQ(asrun::HeaderLine(),
            QByteArray("Date,Scheduled,On Air,Played,Category,Block,Spot Code,Title,Path,Ended\r\n"));
  EXPECT_EQ(asrun::FileName(QDate(2024, 3, 1)), "asrun-2024-03-01.csv");
}

// The tenth is cut, not rounded: 09:05:03.99 is still the play log's second 09:05:03.
TEST(AsRunFile, TheTimeOnAirKeepsThePlayLogsSecond) {
  EXPECT_EQ(asrun::OnAirText(QTime(9, 5, 3, 999)), "09:05:03.9");
  EXPECT_EQ(asrun::OnAirText(QTime(23, 59, 59, 50)), "23:59:59.0");
  EXPECT_EQ(asrun::PlayedText(-1), "");
  EXPECT_EQ(asrun::PlayedText(0), "0.0");
}

TEST(AsRunFile, LinesThatAreNoWholeLineAreRefused) {
  const QString good = QString::fromUtf8(asrun::FormatLine(Spot()).chopped(2));
  struct Case {
    const char* what;
    QString line;
  } cases[] = {
      {"torn by a kill", good.left(good.size() / 2)},
      {"torn inside a quoted title", "2024-03-01,08:00,08:00:01.4,30.0,ADV,08:00,LOGO1-1,\"MORNING, SP"},
      {"a column more", good + ",extra"},
      {"a column less", good.section(u',', 0, 8)},
      {"no date", QString(good).replace("2024-03-01", "01/03/2024")},
      {"no time on air", QString(good).replace("08:00:01.4", "8 o'clock")},
      {"a negative length", QString(good).replace(",30.0,", ",-3.0,")},
      {"a length that is no number", QString(good).replace(",30.0,", ",long,")},
      {"no category", QString(good).replace(",ADV,", ",,")},
      {"no end", QString(good).replace(",complete", ",")},
      {"the header", QString::fromUtf8(asrun::HeaderLine().chopped(2))},
  };
  for (const Case& c : cases) {
    AsRunLine line;
    EXPECT_FALSE(asrun::ParseLine(c.line, line)) << c.what;
  }
}

// A day's file as a station leaves it after a kill and a restart: the header, whole lines
// with either line end, a line torn by the kill and then set apart by the next line's
// line end, a line a hand edited.
TEST(AsRunFile, AFileGivesItsWholeLinesAndCountsTheRest) {
  QTemporaryDir dir;
  const QByteArray line = asrun::FormatLine(Spot());
  const QByteArray torn = line.left(40);
  const QByteArray bytes = asrun::HeaderLine() + line + line.chopped(2) + "\n" + torn + "\r\n" + "by hand\r\n" + line;
  const QString path = dir.filePath("asrun-2024-03-01.csv");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  asrun::AsRunFileContents contents;
  ASSERT_TRUE(asrun::ReadAsRunFile(path, contents));
  EXPECT_EQ(contents.lines.size(), 3);
  EXPECT_EQ(contents.unreadable, 2);
  for (const AsRunLine& l : contents.lines) EXPECT_EQ(l.spotCode, "LOGO1-1");

  asrun::AsRunFileContents untouched;
  untouched.unreadable = 7;
  EXPECT_FALSE(asrun::ReadAsRunFile(dir.filePath("asrun-2024-03-02.csv"), untouched));
  EXPECT_EQ(untouched.unreadable, 7);
}

}  // namespace
