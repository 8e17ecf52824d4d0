// The Icecast stream of the main output, as the window thread sees it: settings in, the
// title in, the status out. All the work (the tap, encoding, the network) happens on the
// stream's own thread (StreamWorker); nothing here waits on it, except its end when the
// stream is destroyed (a bounded wait).
//
// The play log gets one "ERR" entry when the stream goes down (a drop, or a first attempt
// that fails), not one per retry, and one "APP" entry when it is up again. The password
// is never logged or shown.
//
// GUI thread only.
#pragma once

#include "stream/StreamSettings.h"
#include "stream/StreamStatus.h"
#include "stream/StreamWorker.h"

#include <QObject>

#include <memory>
#include <thread>

class OutputTap;
class PlayLog;

class Stream : public QObject {
  Q_OBJECT
 public:
  Stream(OutputTap& tap, PlayLog& log, QObject* parent = nullptr,
         StreamWorker::Timing timing = StreamWorker::Timing());
  ~Stream() override;

  // Switches the stream on or off, or to another server or format: a change reconnects.
  void Apply(const StreamSettings& settings);
  // "Artist - Title" of the clip going on air, UTF-8 on the wire.
  void SetTitle(const QString& title);
  const StreamStatus& Status() const { return status_; }
  StreamWorker::Counters Figures() const;

 signals:
  void statusChanged(const StreamStatus& status);
  // The status line's text, when it changes ("Stream: wrong password"), and again at each
  // failed attempt to connect.
  void headlineChanged(const QString& text);

 private:
  struct Sink;
  void OnReport(const StreamStatus& status);

  PlayLog& log_;
  std::shared_ptr<Sink> sink_;
  std::shared_ptr<StreamWorker> worker_;
  std::thread thread_;
  StreamStatus status_;
  bool down_ = false;  // an outage has been logged and has not ended
};
