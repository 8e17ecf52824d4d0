#include "formats/LogoListFile.h"

#include <QFile>

#include "formats/QuotedValues.h"
#include "formats/StationFile.h"
#include "formats/StationText.h"

namespace logolist {

namespace {

// A logos list of every advert a station ever aired is a few hundred kilobytes; a file
// this large is not a list and is refused rather than buffered.
constexpr qint64 kMaxFileBytes = 16LL * 1024 * 1024;

}  // namespace

ReadResult LoadListFile(const QString& path, QStringList& values) {
  QFile file(path);
  if (!stationfile::OpenForReading(file)) return ReadResult::OpenFailed;
  const qint64 size = file.size();
  if (size < 0) return ReadResult::SizeFailed;
  if (size > kMaxFileBytes) return ReadResult::TooLarge;
  const QByteArray data = file.read(size);
  if (data.isEmpty()) return ReadResult::NothingRead;
  const stationtext::Encoding encoding = stationtext::EncodingOf(data);
  QStringList out;
  quoted::ForEachLineValue(data, [&](const quoted::Value& v) {
    // A value never closed was cut off (a file cut short): what it held is not known.
    if (v.closed) out.append(stationtext::Decode(v.bytes, encoding));
    return true;
  });
  values = std::move(out);
  return ReadResult::Ok;
}

int SaveListFile(const QString& path, const QStringList& values) {
  QByteArray bytes;
  for (const QString& value : values) bytes += quoted::Line({value}, {}, "\r\n");
  return stationfile::WriteWhole(path, bytes) ? 0 : kWriteFailed;
}

}  // namespace logolist
