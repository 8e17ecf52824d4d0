// The clip-information text: measures a clip with the analyser and writes what it found
// into the clip-information box.
#pragma once

#include "audio/xaudio.h"

#include <QString>

#include <functional>
#include <memory>

class ClipAnalyzer;

// Where the box's loudness line comes from: the clip's stored measurement is read off the
// GUI thread, so the line is asked for and answered later, on the GUI thread.
class ClipLoudnessLines {
 public:
  virtual ~ClipLoudnessLines() = default;
  // answer gets "Loudness: ..." for the clip, later; never called from within AskLine.
  virtual void AskLine(const QString& path, std::function<void(const QString& line)> answer) = 0;
};

class ClipInformation {
 public:
  using TextSink = std::function<void(const QString&)>;

  // fps reads the FPS setting in force; infoBox receives the text.
  ClipInformation(const ClipAnalyzer& analyzer, std::function<int()> fps, TextSink infoBox);
  ClipInformation(const ClipInformation&) = delete;  // answers on their way find it by address
  ClipInformation& operator=(const ClipInformation&) = delete;

  // The play time in milliseconds, or -1 (nothing written) when the clip can't be measured.
  int ShowClipInformation(const QString& path);
  // The stand-alone measurement the decks and the counter use.
  int MeasureClip(const QString& path) { return ShowClipInformation(path); }

  // With lines, the box gets the clip's loudness line added when it comes, if the box
  // still shows (shownText) what was written for that clip. Not owned; null for none.
  void SetLoudnessLines(ClipLoudnessLines* lines, std::function<QString()> shownText);

  // "Next: ...\r\nLayer: ..." for a measured clip.
  static QString InformationText(const QString& path, const XA_AnalyzerInfo& info, int fps);

 private:
  const ClipAnalyzer& analyzer_;
  std::function<int()> fps_;
  TextSink infoBox_;
  ClipLoudnessLines* lines_ = nullptr;
  std::function<QString()> shownText_;
  quint64 shown_ = 0;  // the clip written last; an older clip's line is dropped
  std::shared_ptr<ClipInformation*> self_ = std::make_shared<ClipInformation*>(this);
};

// The duration text of a play time in milliseconds (frames = ms x fps / 1000).
QString DurationOfMilliseconds(qint64 ms, int fps);
