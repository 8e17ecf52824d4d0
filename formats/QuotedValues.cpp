#include "formats/QuotedValues.h"

#include <QStringView>

namespace quoted {

namespace {

// Only commas and blanks, and at least one comma: what the writers put between the values
// of a line of several.
bool IsParting(QByteArrayView gap) {
  bool comma = false;
  for (const char c : gap) {
    if (c == ',')
      comma = true;
    else if (c != ' ' && c != '\t')
      return false;
  }
  return comma;
}

QByteArrayView Between(QByteArrayView line, qsizetype open, qsizetype close) {
  return line.sliced(open + 1, close - open - 1);
}

// Whether the line reads back as exactly these values.
bool ReadsBackAs(QByteArrayView line, const QList<QByteArray>& values) {
  const LineValues back = ValuesOfLine(line, int(values.size()));
  if (back.size() != values.size()) return false;
  for (qsizetype i = 0; i < back.size(); ++i)
    if (!back[i].closed || back[i].bytes != values[i]) return false;
  return true;
}

QByteArray Join(const QList<QByteArray>& values, QByteArrayView separator, QByteArrayView lineEnd) {
  QByteArray out;
  for (qsizetype i = 0; i < values.size(); ++i) {
    if (i > 0) out += separator;
    out += '"';
    out += values[i];
    out += '"';
  }
  out += lineEnd;
  return out;
}

}  // namespace

LineValues ValuesOfLine(QByteArrayView line, int perLine) {
  QVarLengthArray<qsizetype, 64> quotes;
  for (qsizetype i = line.indexOf('"'); i >= 0; i = line.indexOf('"', i + 1)) quotes.append(i);
  const qsizetype q = quotes.size();
  LineValues out;
  if (perLine >= 1 && q > 2 * qsizetype(perLine)) {
    // Where one value ends and the next begins: a closing quote j and an opening one j + 1
    // with a parting between. The first value opens at the first quote and the last closes
    // at the last, and a value needs two quotes of its own. A line of one value has none.
    QVarLengthArray<qsizetype, 16> partings;
    for (qsizetype j = 1; perLine > 1 && j + 2 < q; ++j)
      if (IsParting(Between(line, quotes[j], quotes[j + 1]))) partings.append(j);
    bool usable = partings.size() == perLine - 1;
    for (qsizetype k = 1; usable && k < partings.size(); ++k) usable = partings[k] >= partings[k - 1] + 2;
    if (usable) {
      qsizetype open = quotes[0];
      for (const qsizetype j : partings) {
        out.append({Between(line, open, quotes[j]), true});
        open = quotes[j + 1];
      }
      out.append({Between(line, open, quotes[q - 1]), true});
      return out;
    }
  }
  for (qsizetype k = 0; k + 1 < q; k += 2) out.append({Between(line, quotes[k], quotes[k + 1]), true});
  // A lone quote that ends the line opens nothing.
  if (q % 2 == 1 && quotes[q - 1] + 1 < line.size()) out.append({line.sliced(quotes[q - 1] + 1), false});
  return out;
}

QList<QByteArray> Values(QByteArrayView data) {
  QList<QByteArray> out;
  ForEachLineValue(data, [&out](const Value& v) {
    out.append(v.bytes.toByteArray());
    return true;
  });
  return out;
}

QByteArray EncodeValue(const QString& text) { return text.toUtf8(); }

bool HasLineBreak(QStringView text) { return text.contains(u'\n') || text.contains(u'\r'); }

QByteArray Line(const QList<QString>& values, QByteArrayView separator, QByteArrayView lineEnd) {
  QList<QByteArray> encoded;
  encoded.reserve(values.size());
  for (const QString& v : values) {
    QString text = v;
    if (HasLineBreak(text)) text.remove(u'\r').remove(u'\n');
    encoded.append(EncodeValue(text));
  }
  QByteArray line = Join(encoded, separator, lineEnd);
  if (ReadsBackAs(QByteArrayView(line).chopped(lineEnd.size()), encoded)) return line;
  // Only a value holding both a quote and a comma can be parted in the wrong place; the
  // others keep their quotes when that is enough.
  for (QByteArray& v : encoded)
    if (v.contains(',')) v.replace('"', QByteArray());
  line = Join(encoded, separator, lineEnd);
  if (ReadsBackAs(QByteArrayView(line).chopped(lineEnd.size()), encoded)) return line;
  for (QByteArray& v : encoded) v.replace('"', QByteArray());
  return Join(encoded, separator, lineEnd);
}

}  // namespace quoted
