// The Icecast stream beside the station: made at start-up from the settings, shown by the
// status line's STREAM lamp and status text, and set again after Options APPLY. The
// station knows nothing of it; the title follows the clip on air, from the on-air events
// built beside the station (StationOnAir).
#pragma once

#include "stream/Stream.h"

#include <QObject>

class MainWindow;
class OutputTap;
class SettingsStore;
class StreamLamp;
struct AppContext;

class Streaming : public QObject {
  Q_OBJECT
 public:
  Streaming(MainWindow& window, AppContext& ctx, OutputTap& tap,
            StreamWorker::Timing timing = StreamWorker::Timing());
  ~Streaming() override;

  Stream& Output() { return stream_; }
  StreamLamp& Lamp() { return *lamp_; }
  // The stored "Stream" values, applied (at start-up and after Options APPLY).
  void ApplySettings();

 private:
  SettingsStore& settings_;
  Stream stream_;
  StreamLamp* lamp_ = nullptr;  // the window's
};
