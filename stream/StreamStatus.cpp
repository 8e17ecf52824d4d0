#include "stream/StreamStatus.h"

QString StreamStatus::Headline() const {
  switch (state) {
    case State::Off:
      return reason.isEmpty() ? QStringLiteral("Stream: off") : QStringLiteral("Stream: ") + reason;
    case State::Connecting:
      // Another attempt after a failure: still the failure's reason, so the status line
      // does not change at every attempt.
      return reason.isEmpty() ? QStringLiteral("Stream: connecting to ") + where : QStringLiteral("Stream: ") + reason;
    case State::Connected:
      return QStringLiteral("Stream: connected to ") + where;
    case State::Retrying:
      return QStringLiteral("Stream: ") + reason;
  }
  return QString();
}

QString StreamStatus::Text() const {
  if (state == State::Connecting && !reason.isEmpty()) return Headline() + QStringLiteral(", trying again now");
  if (state != State::Retrying) return Headline();
  return QStringLiteral("%1, %2 in %3 s")
      .arg(Headline(), wasConnected ? QStringLiteral("reconnecting") : QStringLiteral("retrying"))
      .arg(retryInSeconds);
}
