// Proof of play over two days of a station's as-run files: every airing listed, a count
// per day, the advert play list of the second day checked against its airings (a spot it
// scheduled twice aired once), the filter, and the CSV export equal to the rows.
#include <QFile>
#include <QStringList>

#include "LogosFixture.h"
#include "formats/Csv.h"
#include "tools/logos/ProofOfPlay.h"

namespace {

QString Fixture(const char* name) {
  return qEnvironmentVariable("KORVO_FIXTURES") + QStringLiteral("/asrun/") + QString::fromLatin1(name);
}

class ProofOfPlayTest : public LogosFixture {
 protected:
  ProofOfPlayTest() {
    // A station folder holding the two days' files.
    station = Folder("station");
    for (const char* name : {"asrun-2024-03-01.csv", "asrun-2024-03-02.csv"})
      QFile::copy(Fixture(name), station + '/' + QString::fromLatin1(name));
  }
  // "date aired code check" a row.
  static QStringList Shown(const ProofOfPlay& p) {
    QStringList out;
    for (int r = 0; r < p.rowCount(); ++r) {
      QStringList cells;
      for (int c : {ProofOfPlay::kDate, ProofOfPlay::kScheduled, ProofOfPlay::kAired, ProofOfPlay::kSpotCode,
                    ProofOfPlay::kEnded, ProofOfPlay::kCheck})
        cells << p.index(r, c).data().toString();
      out << cells.join(u'|');
    }
    return out;
  }
  // The station's folder, both days.
  void Open(ProofOfPlay& p) {
    p.SetFolder(station);
    p.SetDates(QDate(2024, 3, 1), QDate(2024, 3, 2));
  }

  QString station;
};

TEST_F(ProofOfPlayTest, BothDaysAreListedAndTheDaysPlayListShowsWhatDidNotAir) {
  ProofOfPlay p(job.Env());
  p.SetFolder(station);
  p.SetDates(QDate(2024, 3, 2), QDate(2024, 3, 1));  // turned round: taken the right way
  EXPECT_EQ(p.From(), QDate(2024, 3, 1));
  EXPECT_EQ(p.To(), QDate(2024, 3, 2));
  ASSERT_TRUE(p.SetEpl(Fixture("day-2024-03-02.epl")));
  p.SetEplDay(QDate(2024, 3, 2));

  EXPECT_EQ(Shown(p), QStringList({
                          "2024-03-01|08:00|07:58:16.1|LOGO1-1|complete|",
                          "2024-03-01|08:00|07:58:46.0|LOGO1-2|faded|",
                          "2024-03-01|12:00|11:58:20.5|LOGO1-2|complete|",
                          "2024-03-02|08:00|07:58:05.0|LOGO1-1|complete|",
                          "2024-03-02|08:00|07:58:35.0|LOGO1-2|faded|",
                          "2024-03-02||10:14:02.7||complete|not in play list",
                          "2024-03-02|12:00|11:58:30.1|LOGO1-1|cut|cut short",
                          "2024-03-02|12:00|11:58:38.6|LOGO1-3|cut|cut short",
                          "2024-03-02|12:00||LOGO1-2||not aired",
                      }));
  // The missing airing is the spot's second one of the day, named as the list names it.
  const int missing = p.rowCount() - 1;
  EXPECT_EQ(p.index(missing, ProofOfPlay::kTitle).data().toString(), "TYRES, \"FAST\" FIT");
  EXPECT_EQ(p.index(missing, ProofOfPlay::kCheck).data(ProofOfPlay::kCheckRole).toInt(),
            int(ProofOfPlay::Check::NotAired));
  // A spot killed on air: cut, its length not known.
  EXPECT_EQ(p.index(missing - 1, ProofOfPlay::kPlayed).data().toString(), "");
  EXPECT_EQ(p.index(missing - 2, ProofOfPlay::kPlayed).data().toString(), "8.4");

  using Day = ProofOfPlay::DayCount;
  EXPECT_EQ(p.Days(), (QList<Day>{{QDate(2024, 3, 1), true, 3, 0, 0}, {QDate(2024, 3, 2), true, 5, 2, 1}}));
  EXPECT_EQ(p.Status(), "8 aired, 2 cut short, 1 not aired; 1 line could not be read");
}

TEST_F(ProofOfPlayTest, TheFilterFindsASpotByCodeOrNameInAnyCase) {
  ProofOfPlay p(job.Env());
  Open(p);
  ASSERT_TRUE(p.SetEpl(Fixture("day-2024-03-02.epl")));
  p.SetEplDay(QDate(2024, 3, 2));
  struct Case {
    const char* filter;
    bool advertsOnly;
    int rows;
    QList<int> airedPerDay;
  } cases[] = {
      {"logo1-2", true, 4, {2, 1}},      // aired three times; the fourth is the missing one
      {"fast\" fit", true, 4, {2, 1}},  // by name, quotes and all
      {"MORNING", true, 3, {1, 2}},
      {"September", true, 0, {0, 0}},  // a song: not an advert
      {"September", false, 1, {1, 0}},
      {"", false, 12, {5, 6}},
      {"nothing like it", false, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    p.SetAdvertsOnly(c.advertsOnly);
    p.SetFilter(QString::fromUtf8(c.filter));
    EXPECT_EQ(p.rowCount(), c.rows) << c.filter;
    QList<int> aired;
    for (const ProofOfPlay::DayCount& d : p.Days()) aired << d.aired;
    EXPECT_EQ(aired, c.airedPerDay) << c.filter;
  }
}

TEST_F(ProofOfPlayTest, WithoutAPlayListOrOutsideItsDayNothingIsTakenForMissing) {
  ProofOfPlay p(job.Env());
  Open(p);
  const auto checks = [&p] {
    QStringList out;
    for (int r = 0; r < p.rowCount(); ++r) out << p.index(r, ProofOfPlay::kCheck).data().toString();
    return out.join(u',');
  };
  // An advert that ended early stands out all the same.
  EXPECT_EQ(checks(), ",,,,,,cut short,cut short");
  ASSERT_TRUE(p.SetEpl(Fixture("day-2024-03-02.epl")));
  p.SetEplDay(QDate(2024, 3, 5));
  EXPECT_EQ(checks(), ",,,,,,cut short,cut short");
  EXPECT_TRUE(p.Status().endsWith("the play list's day is not among these dates")) << p.Status().toStdString();
  p.SetEplDay(QDate(2024, 3, 1));  // the wrong day's list: everything of that day is off
  EXPECT_EQ(p.Days()[0].notAired, 2);
  p.ClearEpl();
  EXPECT_EQ(checks(), ",,,,,,cut short,cut short");

  EXPECT_FALSE(p.SetEpl(station + "/no such.epl"));
  EXPECT_TRUE(p.EplPath().isEmpty());

  p.SetDates(QDate(2024, 2, 27), QDate(2024, 2, 28));
  EXPECT_EQ(p.rowCount(), 0);
  EXPECT_EQ(p.Days().size(), 2);
  EXPECT_FALSE(p.Days()[0].read);
  EXPECT_TRUE(p.Status().startsWith("No as-run files in ")) << p.Status().toStdString();
}

// Twice in one block needs two airings of it; an airing counts for one spot only.
TEST_F(ProofOfPlayTest, ASpotTwiceInOneBlockNeedsTwoAirings) {
  ProofOfPlay p(job.Env());
  p.SetFolder(station);
  p.SetDates(QDate(2024, 3, 1), QDate(2024, 3, 1));
  const QString epl = WriteValues(Folder("epl") + "/twice.epl",
                                  {"Spotwright0116 Play List of: 29/02/2024", "12:00   LOGO1-2   TYRES",
                                   "12:00   LOGO1-2   TYRES", "08:00   LOGO1-1   MORNING SPOT"});
  ASSERT_TRUE(p.SetEpl(epl));
  p.SetEplDay(QDate(2024, 3, 1));
  QStringList checks;
  for (int r = 0; r < p.rowCount(); ++r)
    checks << p.index(r, ProofOfPlay::kAired).data().toString() + ' ' + p.index(r, ProofOfPlay::kCheck).data().toString();
  EXPECT_EQ(checks, QStringList({"07:58:16.1 ", "07:58:46.0 not in play list", "11:58:20.5 ", " not aired"}));
}

TEST_F(ProofOfPlayTest, TheExportIsTheTableCellForCell) {
  ProofOfPlay p(job.Env());
  Open(p);
  ASSERT_TRUE(p.SetEpl(Fixture("day-2024-03-02.epl")));
  p.SetEplDay(QDate(2024, 3, 2));
  p.SetAdvertsOnly(false);
  const QString out = Folder("out") + "/proof";
  NextSave(out);
  p.Export();
  const QByteArray bytes = ReadFile(out + ".csv");
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_EQ(bytes, p.ExportBytes());

  const QStringList lines = QString::fromUtf8(bytes).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), p.rowCount() + 1);
  QStringList fields;
  ASSERT_TRUE(csv::SplitLine(lines[0], fields));
  EXPECT_EQ(fields, QStringList({"Date", "Scheduled", "Aired", "Played", "Ended", "Spot Code", "Title", "Path",
                                 "Check"}));
  for (int r = 0; r < p.rowCount(); ++r) {
    ASSERT_TRUE(csv::SplitLine(lines[r + 1], fields)) << r;
    QStringList cells;
    for (int c = 0; c < ProofOfPlay::kColumnCount; ++c) cells << p.index(r, c).data().toString();
    EXPECT_EQ(fields, cells) << r;
  }
  EXPECT_EQ(p.Status(), QStringLiteral("12 rows exported to %1.csv").arg(out));

  // A place that cannot be written: a box, and the status stays.
  const QString status = p.Status();
  EXPECT_FALSE(p.ExportTo(Folder("out")));
  EXPECT_EQ(LastText(), QStringLiteral("Couldn't write %1").arg(Folder("out")));
  EXPECT_EQ(p.Status(), status);
}

// Titles and file names come from outside: one that begins like a formula is exported with
// a leading apostrophe, so a spreadsheet shows it as text instead of running it. The table
// and the as-run file keep the value as it is.
TEST_F(ProofOfPlayTest, TheExportGuardsCellsThatBeginLikeAFormula) {
  const QString folder = Folder("formulas");
  struct Case {
    const char* title;
    const char* exported;
  };
  const Case cases[] = {
      {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
      {"+1 Hit", "'+1 Hit"},
      {"-SUM(A1)", "'-SUM(A1)"},
      {"@Radio", "'@Radio"},
      {"Plain = song", "Plain = song"},
      {"'Quoted", "'Quoted"},
  };
  QByteArray file = "Date,Scheduled,On Air,Played,Category,Block,Spot Code,Title,Path,Ended\r\n";
  int second = 10;
  for (const Case& c : cases) {
    const QString title = QString::fromUtf8(c.title);
    file += csv::Line({"2024-03-05", "", QStringLiteral("08:00:%1.0").arg(second++), "10.0", "CLP", "", "", title,
                       "/music/" + title + ".mp3", "complete"});
  }
  QFile f(folder + "/asrun-2024-03-05.csv");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(file);
  f.close();

  ProofOfPlay p(job.Env());
  p.SetFolder(folder);
  p.SetDates(QDate(2024, 3, 5), QDate(2024, 3, 5));
  p.SetAdvertsOnly(false);
  ASSERT_EQ(p.rowCount(), int(std::size(cases)));
  const QStringList lines = QString::fromUtf8(p.ExportBytes()).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), p.rowCount() + 1);
  for (int r = 0; r < p.rowCount(); ++r) {
    const Case& c = cases[r];
    QStringList fields;
    ASSERT_TRUE(csv::SplitLine(lines[r + 1], fields)) << c.title;
    EXPECT_EQ(fields[ProofOfPlay::kTitle], QString::fromUtf8(c.exported)) << c.title;
    EXPECT_EQ(fields[ProofOfPlay::kPath], "/music/" + QString::fromUtf8(c.title) + ".mp3") << "begins with '/'";
    EXPECT_EQ(p.index(r, ProofOfPlay::kTitle).data().toString(), QString::fromUtf8(c.title)) << "the table as read";
  }
}

}  // namespace
