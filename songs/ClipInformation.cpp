/*
 * Measures a clip with the analyser and writes a text of its stream details, title and artist into
 * the information box. When a loudness source is set, the loudness line is asked for and added to
 * the box once it arrives, but only if this object still exists, no newer clip was shown and the
 * box still holds the same text. A counter of shown clips and a shared pointer to the object let
 * these late answers be dropped.
 */
#include "songs/ClipInformation.h"

#include "audio/ClipAnalyzer.h"
#include "formats/TimeText.h"
#include "platform/Paths.h"

ClipInformation::ClipInformation(const ClipAnalyzer& analyzer, std::function<int()> fps, TextSink infoBox)
    : analyzer_(analyzer), fps_(std::move(fps)), infoBox_(std::move(infoBox)) {}

QString DurationOfMilliseconds(qint64 ms, int fps) {
  // Frames are counted in 32 bits unsigned, as the decks count them.
  const quint32 frames = static_cast<quint32>(ms * fps / 1000);
  return timetext::FormatFrames(frames, fps);
}

QString ClipInformation::InformationText(const QString& path, const XA_AnalyzerInfo& info, int fps) {
  const QString title = (QStringLiteral("Title: ") + info.title).toUpper();
  const QString artist = (QStringLiteral("Artist: ") + info.artist).toUpper();
  // One pass over the pattern, so a "%2" in a file name or tag stays as it is.
  return QStringLiteral("Next: %1\r\nLayer: %2, Channels: %3, Bit Rate: %4, Hz: %5 \r\nDuration: %6, [frames: %7]\r\n%8\r\n%9")
      .arg(ClipTitleFromPath(path), QString::number(info.layer), QString::number(info.channels),
           QString::number(info.bitrate), QString::number(info.frequency), DurationOfMilliseconds(info.duration, fps),
           QString::number(info.frames), title, artist);
}

int ClipInformation::ShowClipInformation(const QString& path) {
  XA_AnalyzerInfo info;
  if (analyzer_.Analyze(paths::ResolvePath(path), &info) != 0) return -1;
  // With no box to write to, the clip is only measured and its duration returned.
  if (!infoBox_) return static_cast<int>(info.duration);
  const QString text = InformationText(path, info, fps_());
  infoBox_(text);
  if (lines_) {
    // Each shown clip gets a new number; an answer carrying an older number finds shown_ moved on
    // and is ignored.
    const quint64 shown = ++shown_;
    std::weak_ptr<ClipInformation*> alive = self_;
    lines_->AskLine(path, [alive, shown, text](const QString& line) {
      const auto self = alive.lock();
      if (!self) return;
      ClipInformation& me = **self;
      if (me.shown_ != shown || (me.shownText_ && me.shownText_() != text)) return;
      me.infoBox_(text + QStringLiteral("\r\n") + line);
    });
  }
  return static_cast<int>(info.duration);
}

void ClipInformation::SetLoudnessLines(ClipLoudnessLines* lines, std::function<QString()> shownText) {
  lines_ = lines;
  shownText_ = std::move(shownText);
  ++shown_;  // a line asked of the lines before counts for nothing
}
