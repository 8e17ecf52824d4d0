#include "stream/StreamStatus.h"

QString StreamStatus::Headline() const {
  switch (state) {
    case State::Off:
      return reason.isEmpty() ? QStringLiteral("Stream: off") : QStringLiteral("Stream: ") + reason;
    case State::Connecting:
      return QStringLiteral("Stream: connecting to ") + where;
    case State::Connected:
      return QStringLiteral("Stream: connected to ") + where;
    case State::Retrying:
      return QStringLiteral("Stream: ") + reason;
  }
  return QString();
}

QString StreamStatus::Text() const {
  if (state != State::Retrying) return Headline();
  return QStringLiteral("%1, %2 in %3 s")
      .arg(Headline(), wasConnected ? QStringLiteral("reconnecting") : QStringLiteral("retrying"))
      .arg(retryInSeconds);
}
