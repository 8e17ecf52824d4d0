// The station's own text files (play lists, advert lists, the style and programs tables,
// the logo and hours lists) are lines of double-quoted values; whatever stands between the
// values is ignored, and there is no escaping. This scanner is the one place that walks
// such bytes, and it reads a line as a line: one value gone wrong (a quote in a file name,
// a value never closed) spoils its own line and never the lines after it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>

namespace quoted {

struct Value {
  QByteArrayView bytes;  // between the quotes
  bool closed = true;    // false: the line ended before the closing quote
};

// The values of one line; no allocation for a line of the formats' usual widths.
using LineValues = QVarLengthArray<Value, 16>;

// Calls onLine(QByteArrayView line) for every line of data without its line end (LF,
// CR LF or a lone CR); the last line may end at the end of the data. onLine returns false
// to stop.
template <typename OnLine>
void ForEachLine(QByteArrayView data, OnLine&& onLine) {
  const char* const p = data.data();
  const qsizetype n = data.size();
  // The next LF and CR at or after start (n: none left), each searched again only once
  // passed, so a file of one kind of line end is still scanned once.
  qsizetype lf = -1, cr = -1;
  const auto next = [&](char c, qsizetype& at, qsizetype from) {
    if (at < from) {
      const void* found = std::memchr(p + from, c, size_t(n - from));
      at = found ? static_cast<const char*>(found) - p : n;
    }
    return at;
  };
  qsizetype start = 0;
  while (start < n) {
    const qsizetype end = std::min(next('\n', lf, start), next('\r', cr, start));
    if (!onLine(data.sliced(start, end - start))) return;
    start = end + (end + 1 < n && p[end] == '\r' && p[end + 1] == '\n' ? 2 : 1);
  }
}

// The values of one line of a format that holds perLine values a line. The quotes pair up
// in order; an opening quote without a closing one takes the rest of the line (closed is
// false), and a lone quote that ends the line gives no value. A line with more quotes than
// perLine values need holds values with quotes in them: each value runs from its opening
// quote to its closing one whole. With one value a line that is the first quote to the
// last; with several, the values are parted where a closing and an opening quote have only
// commas and blanks between them, with at least one comma. When those partings do not give
// exactly perLine values, the quotes are paired in order and the caller sees a line that
// does not hold its values.
LineValues ValuesOfLine(QByteArrayView line, int perLine);

// For the formats of one value a line: calls onValue(const Value&) with the value of every
// line that holds one, in order; a line without a quote is no line of the file's, as text
// between values never was. onValue returns false to stop.
template <typename OnValue>
void ForEachLineValue(QByteArrayView data, OnValue&& onValue) {
  ForEachLine(data, [&](QByteArrayView line) {
    const LineValues values = ValuesOfLine(line, 1);
    return values.isEmpty() || bool(onValue(values.front()));
  });
}

// The value of every line of one-value-a-line data, in order.
QList<QByteArray> Values(QByteArrayView data);

// The bytes a writer puts between the quotes: always UTF-8, how native file names are
// spelt here. Readers take a file as UTF-8 or the old code page as a whole (StationText).
QByteArray EncodeValue(const QString& text);

// A CR or LF: a value holding one cannot be written, it would end its line.
bool HasLineBreak(QStringView text);

// One line of quoted values: each value (encoded) in quotes, separator between them,
// lineEnd after the last. The values keep their quotes whenever the line reads back as
// them. One that would not (a line break in a value; in a line of several values, a quote
// beside a comma that would part the value) is written without its quotes and line breaks,
// so a line never spills into the next one or shifts its neighbours.
QByteArray Line(const QList<QString>& values, QByteArrayView separator, QByteArrayView lineEnd);

}  // namespace quoted
