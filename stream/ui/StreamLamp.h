// The status line's "STREAM" lamp: hidden while the stream is off, green while the server
// takes it, amber while it connects or waits to try again; the tooltip says why.
#pragma once

#include <QLabel>

class Stream;
struct StreamStatus;

class StreamLamp : public QLabel {
  Q_OBJECT
 public:
  explicit StreamLamp(Stream& stream, QWidget* parent = nullptr);

  void Show(const StreamStatus& status);
};
