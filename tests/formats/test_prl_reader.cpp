/*
 * Tests for the PRL play-list reader. ParsePrl reads nine quoted header values by their position.
 * Each later quoted value is a clip: in version 2 it is split into an 11-character duration and a
 * path, and version 1 gives bare paths. ParsePrlFiltered keeps only the clip values that contain a
 * word. LoadPrl, LoadPrlFiltered, ResolveClipPath and IsPrlFile work on real files. Header builds
 * the input, and Previous supplies values that a parse should keep when the data does not reach
 * their position. Whether the data is read as UTF-8 or in the old code page is decided once for
 * the whole file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "formats/PrlReader.h"

namespace {

// A version-2 header whose values can be swapped one at a time.
QByteArray Header(const QList<QByteArray>& override = {}) {
  // Defaults in header order: magic, date, owner, clip count, duration, style, description, date
  // to play, time to play. Each position maps to one PrlField.
  QList<QByteArray> v = {"Tevro Play List - Version 2.0", "Date: 01/02/2024", "Owner: Anna", "Clips: 2",
                         "Duration: 00:10:00:00",         "Style: DEF1",      "Description: Rock",
                         "Date to play: 03/04/2024",      "Time to play: 10:00"};
  // A null entry keeps the default, while an empty but non-null QByteArray replaces it with an
  // empty value. Entries beyond the ninth are ignored.
  for (int i = 0; i < override.size() && i < v.size(); ++i)
    if (!override[i].isNull()) v[i] = override[i];
  QByteArray out;
  // Each value is wrapped in double quotes and ended with CR LF, one value per line.
  for (const QByteArray& s : v) out += '"' + s + "\"\r\n";
  return out;
}

// Starts from Reset and then marks Owner and Style with values no test data contains. A parse that
// leaves them in place shows it kept fields the data never supplied.
PrlHeader Previous() {
  PrlHeader h;
  h.Reset();
  h.SetValue(PrlField::Owner, QStringLiteral("old owner"));
  h.SetValue(PrlField::Style, QStringLiteral("old style"));
  return h;
}

// The path argument becomes FilePath and the magic's "Version 2.0" becomes "2". Each label prefix
// is dropped: "Owner: Anna" gives "Anna". The clip value "00:03:25:12C:\Music\Song name.mp3"
// splits after its 11th character into duration and path.
TEST(PrlReader, HeaderValuesByPosition) {
  const PrlPlayList list = prl::ParsePrl(Header() + "\"00:03:25:12C:\\Music\\Song name.mp3\"\r\n", "/lists/a.prl", {});
  const PrlHeader& h = list.header;
  EXPECT_EQ(h.Value(PrlField::FilePath), "/lists/a.prl");
  EXPECT_EQ(h.Value(PrlField::Version), "2");
  EXPECT_EQ(h.Value(PrlField::Date), "01/02/2024");
  EXPECT_EQ(h.Value(PrlField::Owner), "Anna");
  EXPECT_EQ(h.Value(PrlField::Clips), "2");
  EXPECT_EQ(h.Value(PrlField::Duration), "00:10:00:00");
  EXPECT_EQ(h.Value(PrlField::Style), "DEF1");
  EXPECT_EQ(h.Value(PrlField::Description), "Rock");
  EXPECT_EQ(h.Value(PrlField::DateToPlay), "03/04/2024");
  EXPECT_EQ(h.Value(PrlField::TimeToPlay), "10:00");
  ASSERT_EQ(list.clips.size(), 1);
  EXPECT_EQ(list.clips[0], (PrlClip{"00:03:25:12", "C:\\Music\\Song name.mp3"}));
}

// One header value changed at a time; positions, not label texts, decide.
TEST(PrlReader, HeaderValueCases) {
  // Over 400 characters, so the cut to 254 characters can be seen.
  const QByteArray longDescription = "Description: " + QByteArray(400, 'd');
  struct Case {
    const char* name;
    int index;  // 0-based header value
    QByteArray value;
    PrlField field;
    QString expected;
  } cases[] = {
      {"bare date label", 1, "Date: ", PrlField::Date, ""},
      {"owner label without blank", 2, "Owner:", PrlField::Owner, ""},
      {"label text is not compared", 2, "Eigner Bob", PrlField::Owner, "Bob"},
      {"20-character duration", 4, "Duration: 0:10:00:00", PrlField::Duration, "00:00:00:00"},
      {"22-character duration", 4, "Duration: 000:10:00:00", PrlField::Duration, "00:00:00:00"},
      {"duration taken as it stands", 4, "Duration: 61:00:00:00", PrlField::Duration, "61:00:00:00"},
      {"over-long description cut", 6, longDescription, PrlField::Description, QString(254, u'd')},
      {"over-long date cut", 1, "Date: 01/02/2024 and more", PrlField::Date, "01/02/2024 and"},
      {"over-long clips cut", 3, "Clips: 123456", PrlField::Clips, "1234"},
  };
  // Worked cases: the label is skipped by length, not by text. "Eigner Bob" loses its first 7
  // characters, as "Owner: " would, leaving "Bob", and the 6-character "Owner:" leaves nothing. A
  // duration value of 20 or 22 characters becomes "00:00:00:00", while 21 characters pass through
  // unchecked, even "61:00:00:00". Date is cut to 14 characters and Clips to 4.
  for (const Case& c : cases) {
    // Nine null entries, so only the one position under test differs from the defaults.
    QList<QByteArray> override(9);
    override[c.index] = c.value;
    const PrlHeader h = prl::ParsePrl(Header(override), "x.prl", {}).header;
    EXPECT_EQ(h.Value(c.field), c.expected) << c.name;
    // The neighbours keep their own values.
    if (c.index == 6) {
      EXPECT_EQ(h.Value(PrlField::Style), "DEF1") << c.name;
      EXPECT_EQ(h.Value(PrlField::DateToPlay), "03/04/2024") << c.name;
    }
    if (c.index == 1) {
      EXPECT_EQ(h.Value(PrlField::Owner), "Anna") << c.name;
    }
  }
}

// A value never closed ends with its line: the lines after it are read as they stand and
// keep their places.
TEST(PrlReader, AValueNeverClosedEndsWithItsLine) {
  // Through this counter ParsePrl reports values that yield no clip. It stays 0 here, so the
  // broken header line does not turn into a counted clip value.
  int unused = 0;
  // The description value is opened but closed only on the next line, and the first clip value is
  // never closed. Each one ends at its own line end, the header fields after the description keep
  // their places, and both clips are read.
  const PrlPlayList list = prl::ParsePrl(
      Header({{}, {}, {}, {}, {}, {}, "Description: two\r\nlines"}) + "\"00:00:01:00/a/b\r\n\"00:00:02:00/c.mp3\"\r\n",
      "x", {}, &unused);
  EXPECT_EQ(list.header.Value(PrlField::Description), "two");
  EXPECT_EQ(list.header.Value(PrlField::DateToPlay), "03/04/2024");
  EXPECT_EQ(list.header.Value(PrlField::TimeToPlay), "10:00");
  EXPECT_EQ(list.clips, (QList<PrlClip>{{"00:00:01:00", "/a/b"}, {"00:00:02:00", "/c.mp3"}}));
  EXPECT_EQ(unused, 0);
}

// A double quote in a file name (DJ libraries are full of 12" mixes) stays in the name,
// and the clips after it are read as they stand.
TEST(PrlReader, AQuoteInAFileNameKeepsEveryClip) {
  struct Case {
    const char* what;
    QByteArray magic;
    QByteArray odd;  // the second of three clip values
    PrlClip clip;
  } cases[] = {
      {"one quote", {}, "00:04:00:00/music/12\" Mix.mp3", {"00:04:00:00", "/music/12\" Mix.mp3"}},
      {"a quoted word",
       {},
       "00:04:00:00/music/\"Live\" at Ronnie's.mp3",
       {"00:04:00:00", "/music/\"Live\" at Ronnie's.mp3"}},
      {"a quote right after the duration", {}, "00:04:00:00\"Quoted\".mp3", {"00:04:00:00", "\"Quoted\".mp3"}},
      {"a quote at the end of the value", {}, "00:04:00:00/music/12\"", {"00:04:00:00", "/music/12\""}},
      {"Windows path", {}, "00:04:00:00D:\\Vinyl\\7\" Edit.mp3", {"00:04:00:00", "D:\\Vinyl\\7\" Edit.mp3"}},
      {"version 1: bare paths", "Tevro Play List - Version 1.0", "/music/12\" Mix.mp3", {"", "/music/12\" Mix.mp3"}},
  };
  for (const Case& c : cases) {
    // A non-empty magic switches the header to version 1, so the clip values around the odd one
    // are bare paths instead of duration-plus-path.
    const bool v1 = !c.magic.isEmpty();
    const QByteArray data = Header({c.magic.isEmpty() ? QByteArray() : c.magic}) +
                            (v1 ? "\"/music/a.mp3\"\r\n" : "\"00:03:00:00/music/a.mp3\"\r\n") + '"' + c.odd + "\"\r\n" +
                            (v1 ? "\"/music/b.mp3\"\r\n" : "\"00:05:00:00/music/b.mp3\"\r\n");
    const PrlPlayList list = prl::ParsePrl(data, "x", {});
    ASSERT_EQ(list.clips.size(), 3) << c.what;
    EXPECT_EQ(list.clips[0].path, "/music/a.mp3") << c.what;
    EXPECT_EQ(list.clips[1], c.clip) << c.what;
    EXPECT_EQ(list.clips[2].path, "/music/b.mp3") << c.what;
    // The expected filtered count follows the word rule tested further down. In a version-1 value
    // "/music/a.mp3" the word first occurs at its 2nd character and is rejected, giving 0. In
    // version-2 values it first occurs after the 11-character duration and is accepted, so the
    // count is 3, or 2 when the odd path lacks "music/".
    const QList<PrlClip> filtered = prl::ParsePrlFiltered(data, "music/");
    EXPECT_EQ(filtered.size(), v1 ? 0 : c.clip.path.contains("music/") ? 3 : 2) << c.what;
  }
}

// The version-1.0 magic gives Version "1", and each clip value is the whole path with an empty
// duration.
TEST(PrlReader, VersionOneMagicGivesBarePaths) {
  const QByteArray data = Header({"Tevro Play List - Version 1.0"}) + "\"C:\\Music\\a.mp3\"\r\n\"/music/b.mp3\"\r\n";
  const PrlPlayList list = prl::ParsePrl(data, "x", {});
  EXPECT_EQ(list.header.Value(PrlField::Version), "1");
  ASSERT_EQ(list.clips.size(), 2);
  EXPECT_EQ(list.clips[0], (PrlClip{"", "C:\\Music\\a.mp3"}));
  EXPECT_EQ(list.clips[1], (PrlClip{"", "/music/b.mp3"}));
}

// "Clips: 1" does not limit reading: all 40 clip values come back, the last one included.
TEST(PrlReader, ClipCountInHeaderDoesNotBoundTheClips) {
  QByteArray data = Header({{}, {}, {}, "Clips: 1"});
  for (int i = 0; i < 40; ++i) data += "\"00:00:01:00/m/" + QByteArray::number(i) + ".mp3\"\r\n";
  const PrlPlayList list = prl::ParsePrl(data, "x", {});
  ASSERT_EQ(list.clips.size(), 40);
  EXPECT_EQ(list.clips[39].path, "/m/39.mp3");
}

// Header values are cut to fixed lengths, but a clip path of over 300 characters is kept whole.
TEST(PrlReader, ClipPathsAreKeptWhole) {
  const QString path = QStringLiteral("/music/") + QString(300, u'x') + QStringLiteral(".mp3");
  const PrlPlayList list = prl::ParsePrl(Header() + "\"00:00:01:00" + path.toUtf8() + "\"", "x", {});
  ASSERT_EQ(list.clips.size(), 1);
  EXPECT_EQ(list.clips[0].path, path);
}

// One list is UTF-8 and the other has a single old code-page byte; both must decode to the same
// accented letter.
TEST(PrlReader, NonAsciiPathsReadFromUtf8AndOldCodePage) {
  const PrlPlayList utf8 = prl::ParsePrl(Header() + "\"00:00:01:00/m/Caf\xC3\xA9.mp3\"", "x", {});
  const PrlPlayList cp = prl::ParsePrl(Header() + "\"00:00:01:00C:\\m\\Caf\xE9.mp3\"", "x", {});
  ASSERT_EQ(utf8.clips.size(), 1);
  ASSERT_EQ(cp.clips.size(), 1);
  EXPECT_EQ(utf8.clips[0].path, QStringLiteral("/m/Caf\u00e9.mp3"));
  EXPECT_EQ(cp.clips[0].path, QStringLiteral("C:\\m\\Caf\u00e9.mp3"));
}

// The duration is the first 11 characters, not bytes: a duration that is not plain ASCII
// (a hand-edited list) moves the cut in UTF-8 but not in the old code page.
TEST(PrlReader, DurationIsCutInCharacters) {
  struct Case {
    const char* name;
    QByteArray clipLine;
    PrlClip clip;
    int unused;
  } cases[] = {
      {"ASCII", "\"00:03:10:00/m/a.mp3\"", {"00:03:10:00", "/m/a.mp3"}, 0},
      {"UTF-8 letter in the duration", "\"00:03:1\xC3\xA9:00/m/a.mp3\"", {QStringLiteral("00:03:1\u00e9:00"), "/m/a.mp3"}, 0},
      {"UTF-8 letter in both", "\"\xC3\xA9\xC3\xA9:00:00:00/Caf\xC3\xA9.mp3\"",
       {QStringLiteral("\u00e9\u00e9:00:00:00"), QStringLiteral("/Caf\u00e9.mp3")}, 0},
      {"UTF-8 duration of 11 characters and no path", "\"00:03:1\xC3\xA9:00\"", {}, 1},
      {"UTF-8 letter at the cut", "\"00:03:10:0\xC3\xA9/m/a.mp3\"", {QStringLiteral("00:03:10:0\u00e9"), "/m/a.mp3"}, 0},
      {"old code page letter in the duration", "\"00:03:1\xE9:00C:\\m\\a\x92s.mp3\"",
       {QStringLiteral("00:03:1\u00e9:00"), QStringLiteral("C:\\m\\a\u2019s.mp3")}, 0},
      {"old code page duration of 11 bytes and no path", "\"00:03:1\xE9:00\"\r\n\"\xE9\"", {}, 2},
  };
  // An empty expected path stands for "no clip". Both no-path cases have exactly 11 duration
  // characters and nothing after them, so the value is counted as unused. In the last case the
  // lone \xE9 value is not valid UTF-8, which puts the whole file in the code page. There the
  // first value counts as 11 characters, and the one-character second value is too short, so the
  // count is 2.
  for (const Case& c : cases) {
    int unused = 0;
    const PrlPlayList list = prl::ParsePrl(Header() + c.clipLine, "x", {}, &unused);
    const QList<PrlClip> expected = c.clip.path.isEmpty() ? QList<PrlClip>{} : QList<PrlClip>{c.clip};
    EXPECT_EQ(list.clips, expected) << c.name;
    EXPECT_EQ(unused, c.unused) << c.name;
  }
}

// Play lists from the old stations: 0x80-0x9F are the code page's punctuation, not
// control characters, and the file is read one way as a whole.
TEST(PrlReader, OldCodePageIsDecidedForTheWholeFile) {
  struct Case {
    const char* name;
    QByteArray clipLines;
    QStringList paths;
    QString owner;
    bool mark = false;  // a UTF-8 byte-order mark before the header
  } cases[] = {
      {"right single quote",
       "\"00:00:01:00C:\\m\\Don\x92t Stop.mp3\"",
       {QStringLiteral("C:\\m\\Don\u2019t Stop.mp3")},
       "Anna"},
      {"double quotes, euro, ellipsis", "\"00:00:01:00/m/\x93Hit\x94 \x80 \x85.mp3\"",
       {QStringLiteral("/m/\u201cHit\u201d \u20ac \u2026.mp3")}, "Anna"},
      {"valid UTF-8 beside an old byte is read in the code page",
       "\"00:00:01:00/m/Caf\xC3\xA9.mp3\"\r\n\"00:00:01:00/m/Caf\xE9.mp3\"",
       {QStringLiteral("/m/Caf\u00c3\u00a9.mp3"), QStringLiteral("/m/Caf\u00e9.mp3")}, "Anna"},
      {"UTF-8 file with a mark", "\"00:00:01:00/m/\xE2\x80\x9CHit\xE2\x80\x9D.mp3\"",
       {QStringLiteral("/m/\u201cHit\u201d.mp3")}, "Anna", true},
  };
  for (const Case& c : cases) {
    // The mark case checks that a UTF-8 mark before the header is consumed: Owner is still "Anna"
    // and Version still "2". In the mixed case, one byte that is not valid UTF-8 makes the whole
    // file code page, so the UTF-8 pair \xC3\xA9 comes out as two characters.
    const QByteArray data = QByteArray(c.mark ? "\xEF\xBB\xBF" : "") + Header() + c.clipLines;
    const PrlPlayList list = prl::ParsePrl(data, "x", {});
    QStringList paths;
    for (const PrlClip& clip : list.clips) paths << clip.path;
    EXPECT_EQ(paths, c.paths) << c.name;
    EXPECT_EQ(list.header.Value(PrlField::Owner), c.owner) << c.name;
    EXPECT_EQ(list.header.Value(PrlField::Version), "2") << c.name;
  }
  // The literal is split after \x92 because a hex escape would otherwise take the following 'b' as
  // part of its value. Header values are decoded the same way as clips, and the filter word is
  // matched against the decoded path.
  const QByteArray old = Header({{}, {}, "Owner: J\xF6rg \x96 Studio"}) + "\"00:00:01:00/m/a\x92" "b.mp3\"";
  EXPECT_EQ(prl::ParsePrl(old, "x", {}).header.Value(PrlField::Owner), QStringLiteral("J\u00f6rg \u2013 Studio"));
  const QList<PrlClip> filtered = prl::ParsePrlFiltered(old, QStringLiteral("a\u2019b"));
  ASSERT_EQ(filtered.size(), 1);
  EXPECT_EQ(filtered[0].path, QStringLiteral("/m/a\u2019b.mp3"));
}

// "00:00" is shorter than a duration, "" is empty, and "00:00:02:00" has no path, so all three are
// counted and only "/a.mp3" becomes a clip.
TEST(PrlReader, ValuesWithoutAPathAreCounted) {
  int unused = 0;
  const PrlPlayList list =
      prl::ParsePrl(Header() + "\"00:00\"\r\n\"\"\r\n\"00:00:01:00/a.mp3\"\r\n\"00:00:02:00\"", "x", {}, &unused);
  EXPECT_EQ(list.clips.size(), 1);
  EXPECT_EQ(unused, 3);
}

// Damaged and odd data: never read past the end, never crash, take what is there.
TEST(PrlReader, EndsOfData) {
  struct Case {
    const char* name;
    QByteArray tail;  // after a full header
    QList<PrlClip> clips;
  } cases[] = {
      {"closing quote and one line-end byte", "\"00:00:01:00/a.mp3\"\n", {{"00:00:01:00", "/a.mp3"}}},
      {"no line end after the last value", "\"00:00:01:00/a.mp3\"", {{"00:00:01:00", "/a.mp3"}}},
      {"unterminated last value runs to the end", "\"00:00:01:00/a.mp3\"\r\n\"00:00:02:00/b.m",
       {{"00:00:01:00", "/a.mp3"}, {"00:00:02:00", "/b.m"}}},
      {"lone opening quote at the end", "\"00:00:01:00/a.mp3\"\r\n\"", {{"00:00:01:00", "/a.mp3"}}},
      {"clip value shorter than a duration", "\"00:00\"", {}},
      {"empty clip value", "\"\"\r\n", {}},
  };
  for (const Case& c : cases) {
    // An unclosed last value runs to the end of the data ("/b.m"), while a lone opening quote at
    // the very end yields nothing.
    const QByteArray data = Header() + c.tail;
    // A copy of exactly the data's size, so the sanitizer sees any read past its end.
    const std::unique_ptr<char[]> exact(new char[data.size()]);
    memcpy(exact.get(), data.constData(), data.size());
    const PrlPlayList list = prl::ParsePrl(QByteArrayView(exact.get(), data.size()), "x", {});
    EXPECT_EQ(list.clips, c.clips) << c.name;
  }
}

TEST(PrlReader, ShortAndJunkDataKeepsUnsuppliedHeaderFields) {
  QByteArray junk;
  // Each byte is (i * 7919) % 256, with any byte that would be a double quote replaced by 'q', so
  // this junk holds no quote and therefore no value.
  for (int i = 0; i < 4096; ++i) junk += char((i * 7919) % 256 == '"' ? 'q' : (i * 7919) % 256);
  struct Case {
    const char* name;
    QByteArray data;
    QString owner;
    QString version;
  } cases[] = {
      {"empty", "", "old owner", ""},
      {"one byte", "\"", "old owner", ""},
      {"two quotes", "\"\"", "old owner", "1"},
      {"three values, one a line", "\"Tevro Play List - Version 2.0\"\n\"Date: x\"\r\"Owner: new\"", "new", "2"},
      {"three values on one line are one", "\"Tevro Play List - Version 2.0\"\"Date: x\"\"Owner: new\"", "old owner",
       "1"},
      {"binary junk without quotes", junk, "old owner", ""},
  };
  for (const Case& c : cases) {
    // Previous() is passed in so the cases can show which fields the data overwrote. Owner changes
    // only when a third value exists. Two adjacent quotes give Version "1", and three values on
    // one line read as one value. Style at position 5 is never reached, so it always keeps "old
    // style".
    const PrlPlayList list = prl::ParsePrl(c.data, "f.prl", Previous());
    EXPECT_TRUE(list.clips.isEmpty()) << c.name;
    EXPECT_EQ(list.header.Value(PrlField::Owner), c.owner) << c.name;
    EXPECT_EQ(list.header.Value(PrlField::Style), "old style") << c.name;
    EXPECT_EQ(list.header.Value(PrlField::Version), c.version) << c.name;
  }
}

TEST(PrlReader, BinaryJunkWithQuotesDoesNotCrash) {
  QByteArray junk;
  // Bytes are the top 8 bits of i * 2654435761 in 32-bit unsigned arithmetic, so quotes do occur.
  // The only demand is that no parsed duration exceeds 11 characters.
  for (int i = 0; i < 20000; ++i) junk += char((i * 2654435761u) >> 24);
  const PrlPlayList list = prl::ParsePrl(junk, "f.prl", {});
  for (const PrlClip& c : list.clips) EXPECT_LE(c.duration.size(), 11);
}

TEST(PrlReader, FilteredWordRule) {
  const QByteArray data = Header() +
                          "\"00:00:01:00/music/rock/a.mp3\"\r\n"   // found from the 3rd character on
                          "\"00:00:01:00/music/pop/b.mp3\"\r\n"    // not there
                          "\"00:00:01:00/music/Rock/c.mp3\"\r\n"   // case differs
                          "\"0rock00:01:00/music/rock/d.mp3\"\r\n"  // first found at the 2nd character
                          "\"r0:00:01:00/rock/e.mp3\"\r\n"          // 1st character is never searched
                          "\"00rock:01:00/f.mp3\"\r\n";             // begins at the 3rd character
  // The search for the word starts at a value's 2nd character, and a value is kept only when that
  // first hit lies at its 3rd character or later. d is rejected because "rock" first appears at
  // its 2nd character, although it appears again later. The match is case-sensitive, so c is
  // dropped. f matches at its 3rd character and is still split after 11 characters into
  // "00rock:01:0" and "0/f.mp3".
  const QList<PrlClip> clips = prl::ParsePrlFiltered(data, "rock");
  ASSERT_EQ(clips.size(), 3);
  EXPECT_EQ(clips[0].path, "/music/rock/a.mp3");
  EXPECT_EQ(clips[1].path, "/rock/e.mp3");
  EXPECT_EQ(clips[2], (PrlClip{"00rock:01:0", "0/f.mp3"}));
  // The nine header values are never clip candidates.
  EXPECT_TRUE(prl::ParsePrlFiltered(Header(), "Anna").isEmpty());
}

// Fixture giving each test its own temporary folder; Write creates or overwrites a file in it and
// returns its path.
class PrlFiles : public ::testing::Test {
 protected:
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  QTemporaryDir dir;
};

// A missing file, an empty file and a directory all return kReadFailed and leave both header and
// clips as they were. A successful load replaces the clips and sets FilePath to the loaded path.
// The filtered load follows the same rule: a failure keeps the old entry, and a success replaces
// it with the matching clips.
TEST_F(PrlFiles, LoadPrlReadsTheFileOrChangesNothing) {
  PrlPlayList list;
  list.header = Previous();
  list.clips = {{"", "/kept.mp3"}};
  EXPECT_EQ(prl::LoadPrl(dir.filePath("missing.prl"), list), prl::kReadFailed);
  EXPECT_EQ(prl::LoadPrl(Write("empty.prl", ""), list), prl::kReadFailed);
  EXPECT_EQ(prl::LoadPrl(dir.path(), list), prl::kReadFailed);
  EXPECT_EQ(list.header, Previous());
  EXPECT_EQ(list.clips, (QList<PrlClip>{{"", "/kept.mp3"}}));

  const QString path = Write("a.prl", Header() + "\"00:00:01:00/m/a.mp3\"\r\n");
  EXPECT_EQ(prl::LoadPrl(path, list), 0);
  EXPECT_EQ(list.header.Value(PrlField::FilePath), path);
  EXPECT_EQ(list.clips, (QList<PrlClip>{{"00:00:01:00", "/m/a.mp3"}}));

  QList<PrlClip> filtered = {{"", "/kept.mp3"}};
  EXPECT_EQ(prl::LoadPrlFiltered(dir.filePath("missing.prl"), "m", filtered), prl::kReadFailed);
  EXPECT_EQ(filtered.size(), 1);
  EXPECT_EQ(prl::LoadPrlFiltered(path, "a.mp3", filtered), 0);
  EXPECT_EQ(filtered, (QList<PrlClip>{{"00:00:01:00", "/m/a.mp3"}}));
}

// Relative paths with backslashes or a different letter case resolve against the play list's
// folder to the file's spelling on disk. An absolute path comes back unchanged whatever play list
// path is given.
TEST_F(PrlFiles, ResolveClipPathAgainstThePlayListFolder) {
  QDir(dir.path()).mkpath("Music/Sub");
  Write("Music/Sub/Song.mp3", "x");
  const QString prlPath = dir.filePath("Music/list.prl");
  EXPECT_EQ(prl::ResolveClipPath("Sub\\Song.mp3", prlPath), dir.filePath("Music/Sub/Song.mp3"));
  EXPECT_EQ(prl::ResolveClipPath("sub/song.MP3", prlPath), dir.filePath("Music/Sub/Song.mp3"));
  EXPECT_EQ(prl::ResolveClipPath(dir.filePath("Music/Sub/Song.mp3"), "/elsewhere/x.prl"),
            dir.filePath("Music/Sub/Song.mp3"));
}

// IsPrlFile returns 1 when the quoted magic for version 2.0 or 1.0 follows the first byte, which
// is never compared, and 0 otherwise. The 31-byte file is the quoted magic alone; cutting its
// closing quote gives 0. Short files give 0 without being refused, while readable files with other
// text give 0 and set refused.
TEST_F(PrlFiles, IsPrlFileCases) {
  struct Case {
    const char* name;
    QByteArray bytes;
    int expected;
    bool refused;  // read, but not a play list (the case callers log)
  } cases[] = {
      {"version 2", Header(), 1, false},
      {"version 1.0 magic", Header({"Tevro Play List - Version 1.0"}), 1, false},
      {"first byte not examined", "X" + Header().mid(1), 1, false},
      {"exactly 31 bytes", "\"Tevro Play List - Version 2.0\"", 1, false},
      {"30 bytes", "\"Tevro Play List - Version 2.0", 0, false},
      {"tiny", "\"T", 0, false},
      {"case differs", "\"tevro Play List - Version 2.0\"\r\n", 0, true},
      {"other text", QByteArray(64, 'z'), 0, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString path = Write(QStringLiteral("f%1.prl").arg(n++), c.bytes);
    // Preset to the opposite of the expected flag, so the check proves the call writes it either
    // way. The call without the flag must give the same result.
    bool refused = !c.refused;
    EXPECT_EQ(IsPrlFile(path, &refused), c.expected) << c.name;
    EXPECT_EQ(refused, c.refused) << c.name;
    EXPECT_EQ(IsPrlFile(path), c.expected) << c.name;
  }
  bool refused = true;
  // A file that cannot be opened returns 0 and clears refused, so callers do not log it as a
  // refused play list.
  EXPECT_EQ(IsPrlFile(dir.filePath("missing.prl"), &refused), 0);
  EXPECT_FALSE(refused);
}

}  // namespace
