// Comma-separated values as RFC 4180 has them, for the files the station hands to other
// programs (spreadsheets, billing): a field holding a comma, a double quote or blanks at
// its edges is quoted, its quotes doubled; lines end in CR LF. A value never breaks its
// line (a line end inside it becomes a blank), so one record is always one line and a
// line cut short by a crash spoils only itself.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace csv {

// One field as written.
QString Field(const QString& value);
// The fields joined by commas, with the CR LF line end, as UTF-8.
QByteArray Line(const QStringList& fields);

// The fields of one line (without its line end). False, with fields undefined, for a line
// whose quoted field is never closed or has text after its closing quote: a line torn by
// a crash or written by hand, which the caller leaves out. A quote inside an unquoted field
// is taken as it stands.
bool SplitLine(QStringView line, QStringList& fields);

}  // namespace csv
