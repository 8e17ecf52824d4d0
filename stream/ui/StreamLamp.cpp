/*
 * A QLabel reading "STREAM" that follows the Stream's status. The constructor connects
 * statusChanged to Show and then shows the current status at once, so the lamp is right before the
 * first change arrives.
 */
#include "stream/ui/StreamLamp.h"

#include "stream/Stream.h"

namespace {

constexpr char kGreen[] = "#60e060";  // the other lamps' "on"
constexpr char kAmber[] = "#ffb000";

}  // namespace

StreamLamp::StreamLamp(Stream& stream, QWidget* parent) : QLabel(QStringLiteral("STREAM"), parent) {
  setObjectName(QStringLiteral("StreamIndicator"));
  setAlignment(Qt::AlignCenter);
  connect(&stream, &Stream::statusChanged, this, &StreamLamp::Show);
  Show(stream.Status());
}

void StreamLamp::Show(const StreamStatus& status) {
  const bool connected = status.state == StreamStatus::State::Connected;
  setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(connected ? kGreen : kAmber)));
  setToolTip(status.Text());
  setAccessibleDescription(status.Text());
  // Only Off hides it; Connecting, Retrying and Connected show it.
  setVisible(status.state != StreamStatus::State::Off);
}
