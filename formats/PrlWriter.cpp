/*
 * Builds the bytes of PRL play lists and writes them whole through stationfile. HeaderBytes
 * chooses the nine header values by writer kind, and ClipLineBytes encodes one clip line. SavePrl
 * encodes every clip first, so the header can carry the count of lines actually written, then
 * writes header and lines together. AppendFavourite rebuilds the favourites file from its current
 * bytes plus one new line, adding the header only when the file does not exist yet.
 */
#include "formats/PrlWriter.h"

#include <QFile>

#include "formats/QuotedValues.h"
#include "formats/StationFile.h"
#include "formats/TimeText.h"

namespace prl {

namespace {

constexpr char kOwner[] = "KORVO XA user";
constexpr char kCreatedByMain[] = "Created By KORVO XA";
constexpr char kCreatedByCreator[] = "Created By KORVOPRL";
constexpr int kDisplayDurationChars = 20;
// The favourites file is read back whole before each append; far larger is not one.
constexpr qint64 kMaxFavouritesBytes = 64LL * 1024 * 1024;

// Values are written in UTF-8, as this machine names its files; the readers still take
// the old code page.
QByteArray Quoted(const QString& text, const char* lineEnd) { return quoted::Line({text}, {}, lineEnd); }

}  // namespace

QByteArray HeaderBytes(PrlWriterKind kind, int clipCount, const PrlSaveValues& values) {
  const bool creator = kind == PrlWriterKind::PlayListCreator;
  // Only the main save and the creator report a real clip count and duration; the favourites file
  // and the scanner get "Clips: 1" and the unmeasured duration whatever they are given.
  const bool counted = kind == PrlWriterKind::MainSave || creator;
  // Day/month/year, zero-padded, for the creator only; every other kind leaves the date after its
  // label empty.
  const QString date = creator ? QString::asprintf("%02d/%02d/%04d", values.saveDate.day(), values.saveDate.month(),
                                                   values.saveDate.year())
                               : QString();
  const QString duration =
      counted ? values.listDuration.left(kDisplayDurationChars) : QString::fromLatin1(timetext::kUnmeasured);
  const QStringList header = {
      QString::fromLatin1(kMagic),
      QString::fromLatin1(kDateLabel) + date,
      QString::fromLatin1(kOwnerLabel) + QString::fromLatin1(kOwner),
      QString::fromLatin1(kClipsLabel) + (counted ? QString::number(clipCount) : QStringLiteral("1")),
      QString::fromLatin1(kDurationLabel) + duration,
      QString::fromLatin1(kStyleLabel),
      QString::fromLatin1(kDescriptionLabel) + QString::fromLatin1(creator ? kCreatedByCreator : kCreatedByMain),
      QString::fromLatin1(kDateToPlayLabel),
      QString::fromLatin1(kTimeToPlayLabel),
  };
  QByteArray out;
  for (const QString& value : header) out += Quoted(value, "\r\n");
  return out;
}

QByteArray ClipLineBytes(PrlWriterKind kind, const PrlClip& clip) {
  // A CR or LF would split the value across two lines, so such a clip gives no bytes, which
  // callers read as "not writable".
  if (quoted::HasLineBreak(clip.path)) return {};
  // A duration of any length but 11, or any duration from the scanner, is written as the
  // unmeasured text.
  const bool keepDuration = kind != PrlWriterKind::DriveScanner && clip.duration.size() == timetext::kDurationLength;
  const QString duration = keepDuration ? clip.duration : QString::fromLatin1(timetext::kUnmeasured);
  return Quoted(duration + clip.path, kind == PrlWriterKind::DriveScanner ? "\n" : "\r\n");
}

int SavePrl(const QString& path, PrlWriterKind kind, const QList<PrlClip>& clips, const PrlSaveValues& values,
            QStringList* leftOut) {
  if (leftOut) leftOut->clear();
  const bool needsClips = kind == PrlWriterKind::MainSave || kind == PrlWriterKind::PlayListCreator;
  if (needsClips && clips.isEmpty()) return kWriteFailed;
  QByteArray lines;
  int written = 0;
  for (const PrlClip& clip : clips) {
    const QByteArray line = ClipLineBytes(kind, clip);
    if (line.isEmpty()) {
      if (leftOut) leftOut->append(clip.path);
      continue;
    }
    lines += line;
    ++written;
  }
  // The header comes last because it needs `written`: left-out clips are not counted.
  return stationfile::WriteWhole(path, HeaderBytes(kind, written, values) + lines) ? 0 : kWriteFailed;
}

int AppendFavourite(const QString& path, const PrlClip& clip) {
  const QByteArray line = ClipLineBytes(PrlWriterKind::FavouritesNew, clip);
  // Checked before the file is read or created, so an unwritable clip makes no file.
  if (line.isEmpty()) return kClipNotWritable;
  QByteArray bytes;
  if (QFile::exists(path)) {
    if (!stationfile::ReadWhole(path, kMaxFavouritesBytes, bytes, stationfile::Empty::Allowed)) return kWriteFailed;
    // A file whose last line lacks its end (edited by hand, cut short) would take the new
    // clip into that line.
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r')) bytes += "\r\n";
  } else {
    // For this kind the count passed is not used; the header always reads "Clips: 1".
    bytes = HeaderBytes(PrlWriterKind::FavouritesNew, 1, {});
  }
  return stationfile::WriteWhole(path, bytes + line) ? 0 : kWriteFailed;
}

}  // namespace prl
