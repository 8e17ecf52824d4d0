// Where the stream stands, as the worker reports it to the window thread.
#pragma once

#include <QMetaType>
#include <QString>

struct StreamStatus {
  enum class State {
    Off,         // switched off (or no host set)
    Connecting,  // a connection attempt is under way
    Connected,   // the server takes the stream
    Retrying,    // it failed or dropped; the next attempt is due in retryInSeconds
  };
  State state = State::Off;
  // Why it is not connected: "wrong password", "host unreachable", "mount in use", ...
  // (while Connecting: why the attempt before failed, empty for a first attempt).
  QString reason;
  QString where;  // "host:port/mount"
  int retryInSeconds = 0;
  int attempt = 0;     // attempts since the last connection (or since switched on)
  bool wasConnected = false;  // Retrying after a connection was up (a drop)

  // The lamp's tooltip: "Stream: connected to host:8000/live", "Stream: wrong password,
  // retrying in 8 s", "Stream: off".
  QString Text() const;
  // The status line's text: the same without the count-down, so it changes only when
  // the state or the reason does.
  QString Headline() const;
  bool operator==(const StreamStatus&) const = default;
};

Q_DECLARE_METATYPE(StreamStatus)
