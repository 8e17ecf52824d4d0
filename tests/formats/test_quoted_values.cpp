// The quoted-line scanner every station file goes through: a line is read as a line, a
// quote inside a value stays in it, and what a writer puts out reads back as it was.
#include <gtest/gtest.h>

#include "formats/QuotedValues.h"

namespace {

struct Read {
  QByteArray bytes;
  bool closed = true;
  bool operator==(const Read&) const = default;
};

QList<Read> ReadLine(QByteArrayView line, int perLine) {
  QList<Read> out;
  for (const quoted::Value& v : quoted::ValuesOfLine(line, perLine)) out.append({v.bytes.toByteArray(), v.closed});
  return out;
}

void PrintTo(const Read& v, std::ostream* os) { *os << '[' << v.bytes.toStdString() << (v.closed ? "]" : "...]"); }

TEST(QuotedValues, ValuesOfOneLine) {
  struct Case {
    const char* what;
    QByteArray line;
    int perLine;
    QList<Read> values;
  } cases[] = {
      {"one value", "\"/m/a.mp3\"", 1, {{"/m/a.mp3"}}},
      {"text around it is no part of it", "x \"a\" y", 1, {{"a"}}},
      {"a quote in a file name", "\"00:00:00:00/m/12\" Mix.mp3\"", 1, {{"00:00:00:00/m/12\" Mix.mp3"}}},
      {"a name in quotes", "\"/m/\"Live\".mp3\"", 1, {{"/m/\"Live\".mp3"}}},
      {"a name ending in a quote", "\"/m/12\"\"", 1, {{"/m/12\""}}},
      {"two values on a line of one are one", "\"a\",\"b\"", 1, {{"a\",\"b"}}},
      {"never closed: the rest of the line", "\"/m/a.m", 1, {{"/m/a.m", false}}},
      {"a lone quote at the end opens nothing", "\"", 1, {}},
      {"no quote", "just a note", 1, {}},
      {"empty line", "", 1, {}},
      {"three values", "\"a\",\"\",\"c\"", 3, {{"a"}, {""}, {"c"}}},
      {"blanks around the commas", "\"a\" , \"b\",\t\"c\"", 3, {{"a"}, {"b"}, {"c"}}},
      {"a quote in the first value", "\"/l/12\" Mix.prl\",\"b\",\"c\"", 3, {{"/l/12\" Mix.prl"}, {"b"}, {"c"}}},
      {"a quoted word in the middle value", "\"a\",\"the \"best\" of\",\"c\"", 3, {{"a"}, {"the \"best\" of"}, {"c"}}},
      {"a quote in the last value", "\"a\",\"b\",\"7\"\"", 3, {{"a"}, {"b"}, {"7\""}}},
      {"fewer values than the line should hold", "\"a\",\"b\"", 3, {{"a"}, {"b"}}},
      {"more values than the line should hold", "\"a\",\"b\",\"c\",\"d\"", 3, {{"a"}, {"b"}, {"c"}, {"d"}}},
      {"a short line never closed", "\"a\",\"b", 3, {{"a"}, {"b", false}}},
      {"a value of quote, comma, quote cannot be told from two",
       "\"a\",\"x\",\"y\",\"c\"",
       3,
       {{"a"}, {"x"}, {"y"}, {"c"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadLine(c.line, c.perLine), c.values) << c.what;
}

TEST(QuotedValues, LinesEndInLfCrLfOrALoneCr) {
  QList<QByteArray> lines;
  quoted::ForEachLine("a\r\nb\nc\rd\r\n\r\ne", [&](QByteArrayView line) {
    lines.append(line.toByteArray());
    return true;
  });
  EXPECT_EQ(lines, (QList<QByteArray>{"a", "b", "c", "d", "", "e"}));
  // A value never closed stops at its line: the next line is read on its own.
  EXPECT_EQ(quoted::Values("\"a\r\n\"b\"\n\"c\""), (QList<QByteArray>{"a", "b", "c"}));
}

// What a writer puts out reads back as the values it was given; a value that could not
// (a line break, or a quote beside a comma on a line of several) loses only what would
// break the line.
TEST(QuotedValues, WrittenLinesReadBack) {
  struct Case {
    const char* what;
    QStringList values;
    QStringList readBack;
  } cases[] = {
      {"plain", {"a", "", "c"}, {"a", "", "c"}},
      {"quotes kept", {"/l/12\" Mix.prl", "\"Live\"", "say \"hi\""}, {"/l/12\" Mix.prl", "\"Live\"", "say \"hi\""}},
      {"one value with a quote and a comma", {"a\",\"b"}, {"a\",\"b"}},
      {"line breaks left out", {"two\r\nlines", "b\rc", "d\ne"}, {"twolines", "bc", "de"}},
      {"a quote beside a comma on a line of several",
       {"/l/12\" Mix.prl", "x\",\"y", "z"},
       {"/l/12\" Mix.prl", "x,y", "z"}},
      {"non-ASCII text",
       {QStringLiteral("Caf\u00e9 \u201cJazz\u201d")},
       {QStringLiteral("Caf\u00e9 \u201cJazz\u201d")}},
  };
  for (const Case& c : cases) {
    const QByteArray line = quoted::Line(c.values, ",", "\r\n");
    ASSERT_TRUE(line.endsWith("\r\n")) << c.what;
    EXPECT_EQ(line.count('\n'), 1) << c.what;
    EXPECT_EQ(line.count('\r'), 1) << c.what;
    QStringList back;
    for (const quoted::Value& v : quoted::ValuesOfLine(line.chopped(2), int(c.values.size()))) {
      EXPECT_TRUE(v.closed) << c.what;
      back << QString::fromUtf8(v.bytes);
    }
    EXPECT_EQ(back, c.readBack) << c.what;
  }
  EXPECT_EQ(quoted::Line({"a", "b"}, ",", "\r\n"), "\"a\",\"b\"\r\n");
}

}  // namespace
