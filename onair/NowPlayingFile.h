// "nowplaying.json" in the station folder, for web pages and RDS encoders: the clip on air
// and the one waiting, rewritten at every on-air event and every change of the next clip.
//
//   {"now": {"title", "artist", "path", "deck", "category", "started_at", "duration",
//            "serial"} or null,
//    "next": {"title", "artist", "path", "duration"} or null,
//    "updated_at": ...}
//
// UTF-8; times ISO 8601 with their offset from UTC; durations in seconds. Written off the
// GUI thread by a LatestFileWriter, once for what one action settled on (a clip announced
// again goes off air and on within one action: the file never says "nothing" between).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <optional>

#include "onair/LatestFileWriter.h"
#include "onair/OnAirClip.h"

class Clock;
class OnAirEvents;

// The file's content for a state.
QByteArray NowPlayingJson(const std::optional<OnAirClip>& now, const NextClip& next, const QDateTime& at);
// "2001-03-07T09:05:03.000+01:00": always with the offset, never "Z" or none.
QString IsoTimeWithOffset(const QDateTime& time);

class NowPlayingFile : public QObject {
  Q_OBJECT
 public:
  // Writes the state at once, so the file never shows an earlier run's clip.
  NowPlayingFile(OnAirEvents& events, const Clock& clock, const QString& startFolder, QObject* parent = nullptr);
  ~NowPlayingFile() override;

  QString Path() const { return writer_.Path(); }
  const LatestFileWriter& Writer() const { return writer_; }

 private:
  void Update();
  void Write();

  OnAirEvents& events_;
  const Clock& clock_;
  LatestFileWriter writer_;
  QTimer settle_;
};
