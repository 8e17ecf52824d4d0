/*
 * Tests the style table file. ParseStyles gathers quoted texts into styles of fifteen fields, and
 * a line break always starts a new style. StyleTableBytes writes the table back as canonical
 * quoted lines. ReadStyleFile, WriteDefaultStyles and StyleFilePath work on MxStyles.txt in a
 * folder. StyleNumber turns a field's text into an int. The helpers Quoted and Numbered build the
 * input, and several cases copy it into exact-size buffers so a read past the end is caught.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "formats/StyleTableFile.h"

namespace {

// Quotes each text as UTF-8 and puts the separator after every one, the last included: {"A", "1"}
// with "," gives "A","1",.
QByteArray Quoted(const QStringList& texts, const char* separator) {
  QByteArray out;
  for (const QString& t : texts) out += '"' + t.toUtf8() + '"' + separator;
  return out;
}

// Gives the name followed by 1 to count-1, so Numbered("A", 3) is A, 1, 2 and each field k after
// the name holds the number k.
QStringList Numbered(const QString& name, int count) {
  QStringList texts{name};
  for (int i = 1; i < count; ++i) texts << QString::number(i);
  return texts;
}

TEST(StyleFile, FifteenTextsMakeOneStyleWhateverStandsBetween) {
  const QStringList a = Numbered("A", 15), b = Numbered("B", 15);
  const StyleTable canonical = stylefile::ParseStyles(Quoted(a, ",") + "\r\n" + Quoted(b, ","));
  ASSERT_EQ(canonical.Size(), 2);
  // On one line; a line break always starts a style of its own (see below).
  const char* separators[] = {" ", ";", "", "x,y"};
  // With all thirty texts on one line, only the count of fifteen divides the styles, so every
  // separator must give the same rows as the two-line parse.
  for (const char* sep : separators) {
    const StyleTable t = stylefile::ParseStyles(Quoted(a + b, sep));
    ASSERT_EQ(t.Size(), 2) << sep;
    EXPECT_EQ(t.Row(0), canonical.Row(0)) << sep;
    EXPECT_EQ(t.Row(1), canonical.Row(1)) << sep;
  }
  // Field StyleStartVolume of B reads 9, so that field stands at index 9, since Numbered puts k at
  // index k.
  EXPECT_EQ(canonical.Row(1).Field(StyleField::StyleStartVolume), "9");
  EXPECT_EQ(canonical.Names(), (QStringList{"A", "B"}));
}

// One style a line: a value never closed, or one holding a quote, spoils neither the
// style nor the next line, and the table is written back one style a line.
TEST(StyleFile, EveryStyleStaysOnItsLine) {
  // A full fifteen-value line whose last value is a closed "0", placed after or before the broken
  // lines.
  const QByteArray advs =
      "\"ADVS\",\"1\",\"0\",\"1\",\"2\",\"0\",\"10\",\"1\",\"1\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\"\r\n";
  struct Case {
    const char* what;
    QByteArray data;
    QStringList names;
    QString lastField;  // field 14 of the last style
  } cases[] = {
      {"the last line ends in an unclosed quote",
       advs + "\"DEF1\",\"6\",\"0\",\"1\",\"2\",\"0\",\"10\",\"46\",\"1\",\"95\",\"0\",\"0\",\"0\",\"0\",\"0\r\n",
       {"ADVS", "DEF1"},
       "0"},
      {"a line cut short before the next", "\"CUT\",\"6\",\"0\r\n" + advs, {"CUT", "ADVS"}, "0"},
      {"a quote in a name",
       "\"12\" CLUB\",\"6\",\"0\",\"1\",\"2\",\"0\",\"10\",\"46\",\"1\",\"95\",\"0\",\"0\",\"0\",\"0\",\"7\"\r\n" +
           advs,
       {"12\" CLUB", "ADVS"},
       "0"},
      {"twenty texts on a line",
       Quoted(Numbered("A", 15) + Numbered("B", 5), ",") + "\r\n" + advs,
       {"A", "B", "ADVS"},
       "0"},
  };
  for (const Case& c : cases) {
    // In the first case the last value of DEF1 is never closed, yet the line end closes it, so
    // field 14 still reads 0.
    const StyleTable t = stylefile::ParseStyles(c.data);
    EXPECT_EQ(t.Names(), c.names) << c.what;
    if (t.IsEmpty()) continue;
    EXPECT_EQ(t.Row(t.Size() - 1).fields[14], c.lastField) << c.what;
    const QByteArray written = stylefile::StyleTableBytes(t);
    // One CR and one LF per style show that each style was written on a line of its own; parsing
    // the written bytes must then give the same rows.
    EXPECT_EQ(written.count('\n'), t.Size()) << c.what;
    EXPECT_EQ(written.count('\r'), t.Size()) << c.what;
    const StyleTable back = stylefile::ParseStyles(written);
    ASSERT_EQ(back.Size(), t.Size()) << c.what;
    for (qsizetype r = 0; r < t.Size(); ++r) EXPECT_EQ(back.Row(r), t.Row(r)) << c.what;
  }
  // The table of the issue comes back as the built-in one, byte for byte.
  EXPECT_EQ(stylefile::StyleTableBytes(stylefile::ParseStyles(cases[0].data)), stylefile::DefaultStylesBytes());
}

TEST(StyleFile, TwentyTextsGiveASecondRowWithFieldsZeroToFour) {
  // The five texts after the first fifteen make a second style: B at field 0, 1 to 4 in fields 1
  // to 4, and every later field empty.
  const StyleTable t = stylefile::ParseStyles(Quoted(Numbered("A", 15) + Numbered("B", 5), ","));
  ASSERT_EQ(t.Size(), 2);
  EXPECT_EQ(t.Row(1).fields[4], "4");
  for (int f = 5; f < MixStyle::kFieldCount; ++f) EXPECT_TRUE(t.Row(1).fields[f].isEmpty()) << f;
}

TEST(StyleFile, OddContent) {
  struct Case {
    const char* name;
    QByteArray data;
    QStringList names;
    QString lastField;  // field 1 of the last row
  } cases[] = {
      {"no quotes at all", "ADVS,1,0,1\r\nDEF1,6\r\n", {}, ""},
      {"empty texts count as fields", "\"\"\"\"", {""}, ""},
      {"unterminated quote takes the rest", "\"A\",\"12", {"A"}, "12"},
      {"lone quote at the end", "\"A\",\"", {"A"}, ""},
      {"over-long text cut at 255", "\"" + QByteArray(300, 'n') + "\",\"7\"", {QString(255, u'n')}, "7"},
  };
  for (const Case& c : cases) {
    // An exact-size copy with no terminating zero, so reading past an unclosed or lone quote at
    // the end goes out of bounds.
    const std::unique_ptr<char[]> exact(new char[c.data.size()]);
    memcpy(exact.get(), c.data.constData(), c.data.size());
    const StyleTable t = stylefile::ParseStyles(QByteArrayView(exact.get(), c.data.size()));
    EXPECT_EQ(t.Names(), c.names) << c.name;
    if (!t.IsEmpty()) {
      EXPECT_EQ(t.Row(t.Size() - 1).fields[1], c.lastField) << c.name;
    }
  }
}

// Style names typed on the old stations are in their code page; one such byte anywhere
// makes the whole table read that way.
TEST(StyleFile, OldCodePageNamesAndUtf8Names) {
  struct Case {
    const char* name;
    QByteArray data;
    QStringList names;
  } cases[] = {
      {"UTF-8", "\"Caf\xC3\xA9\"", {QStringLiteral("Caf\u00e9")}},
      {"Windows-1252 quotes and dash",
       "\"\x93Soft\x94 \x96 \x85\"",
       {QStringLiteral("\u201cSoft\u201d \u2013 \u2026")}},
      {"one old byte decides for the whole file",
       Quoted(Numbered("Caf\xC3\xA9", 15), ",") + "\"\x80uro\"",
       {QStringLiteral("Caf\u00c3\u00a9"), QStringLiteral("\u20acuro")}},
  };
  for (const Case& c : cases) EXPECT_EQ(stylefile::ParseStyles(c.data).Names(), c.names) << c.name;
}

TEST(StyleFile, NumbersAreReadLikeTheOldConversion) {
  struct Case {
    const char* text;
    int number;
  } numbers[] = {{"42", 42},
                 {"  7x", 7},
                 {"-3", -3},
                 {"+5", 5},
                 {"", 0},
                 {"abc", 0},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1}};
  // Leading blanks are skipped and reading stops at the first non-digit. Empty or non-numeric text
  // gives 0, and values out of int range are held at the limits: "99999999999" gives 2147483647.
  for (const Case& c : numbers) EXPECT_EQ(StyleNumber(c.text), c.number) << c.text;
}

TEST(StyleFiles, DefaultFileExactBytesAndReadBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(stylefile::WriteDefaultStyles(dir.path()));
  QFile f(dir.filePath("MxStyles.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The golden copy comes from the folder named by the KORVO_FIXTURES environment variable.
  QFile golden(qEnvironmentVariable("KORVO_FIXTURES") + "/styles/default_MxStyles.txt");
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), golden.readAll());

  StyleTable table;
  // The return value is the number of styles read: 2 for the default table, ADVS and DEF1.
  ASSERT_EQ(stylefile::ReadStyleFile(dir.path() + "/", table), 2);
  EXPECT_EQ(table.Names(), (QStringList{"ADVS", "DEF1"}));
  EXPECT_EQ(table.Row(1).Field(StyleField::StoredInStep), "46");
  EXPECT_EQ(table.Row(1).Field(StyleField::StyleStartVolume), "95");
  // The path comes out the same with or without a trailing slash on the folder.
  EXPECT_EQ(stylefile::StyleFilePath(dir.path()), dir.filePath("MxStyles.txt"));
  EXPECT_EQ(stylefile::StyleFilePath(dir.path() + "/"), dir.filePath("MxStyles.txt"));
}

TEST(StyleFiles, UnwritableAndUnreadableFiles) {
  QTemporaryDir dir;
  EXPECT_FALSE(stylefile::WriteDefaultStyles(dir.filePath("missing")));
  // The table starts with one KEEP row, so the test can see that a failed read leaves it
  // untouched.
  StyleTable table(QList<MixStyle>{MixStyle{{"KEEP"}}});
  EXPECT_EQ(stylefile::ReadStyleFile(dir.path(), table), stylefile::kReadFailed);
  // Opening for writing creates the file empty, and the temporary QFile closes it at the end of
  // the statement, so the read finds a file with no bytes.
  QFile(dir.filePath("MxStyles.txt")).open(QIODevice::WriteOnly);  // empty
  EXPECT_EQ(stylefile::ReadStyleFile(dir.path(), table), stylefile::kReadFailed);
  EXPECT_EQ(table.Names(), QStringList{"KEEP"});
}

}  // namespace
