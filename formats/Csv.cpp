/*
 * Turns values into fields, quoting only where needed, and joins them into UTF-8 lines; SplitLine
 * reverses this for one line, undoing doubled quotes inside quoted fields.
 */
#include "formats/Csv.h"

namespace csv {

QString Field(const QString& value) {
  QString v = value;
  // Line ends become blanks before quoting is decided, so "a\nb" is written unquoted as "a b".
  v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  const bool quote = v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('"')) ||
                     (!v.isEmpty() && (v.front().isSpace() || v.back().isSpace()));
  if (!quote) return v;
  // A value such as he said "hi" is written as "he said ""hi""".
  v.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + v + QLatin1Char('"');
}

QByteArray Line(const QStringList& fields) {
  QString line;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i > 0) line += QLatin1Char(',');
    line += Field(fields[i]);
  }
  line += QLatin1String("\r\n");
  return line.toUtf8();
}

bool SplitLine(QStringView line, QStringList& fields) {
  fields.clear();
  qsizetype i = 0;
  const qsizetype n = line.size();
  for (;;) {
    QString field;
    if (i < n && line[i] == u'"') {
      ++i;
      for (;;) {
        if (i >= n) return false;  // never closed
        if (line[i] == u'"') {
          if (i + 1 < n && line[i + 1] == u'"') {
            field += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      // After a closing quote only a comma or the end of the line may follow.
      if (i < n && line[i] != u',') return false;  // text after the closing quote
    } else {
      const qsizetype comma = line.indexOf(u',', i);
      const qsizetype end = comma < 0 ? n : comma;
      // An unquoted field runs to the next comma and is kept as it stands, blanks and quotes
      // included.
      field = line.mid(i, end - i).toString();
      i = end;
    }
    fields << field;
    // "a," gives two fields, the second empty; an empty line gives one empty field.
    if (i >= n) return true;
    ++i;  // the comma
  }
}

}  // namespace csv
