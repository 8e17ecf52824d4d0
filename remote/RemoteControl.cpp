#include "remote/RemoteControl.h"

#include <QScopedValueRollback>
#include <QSerialPort>
#include <QTimer>
#include <algorithm>

#include "platform/Dialogs.h"
#include "platform/TimerIds.h"
#include "platform/TimerTable.h"
#include "remote/RemotePort.h"
#include "remote/RemoteProtocol.h"

RemoteControl::RemoteControl(const SettingsStore& settings, Dialogs& dialogs, TimerTable& timers, Hooks hooks,
                             QObject* parent)
    : QObject(parent),
      settings_(settings),
      dialogs_(dialogs),
      timers_(timers),
      hooks_(std::move(hooks)),
      port_(new QSerialPort(this)),
      handshake_(new QTimer(this)) {
  handshake_->setInterval(kAttemptMs);
  connect(handshake_, &QTimer::timeout, this, &RemoteControl::Attempt);
  // Queued: the error may come from inside a write or a read of our own.
  connect(
      port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) { OnError(e); },
      Qt::QueuedConnection);
}

RemoteControl::~RemoteControl() {
  handshake_->stop();
  SetBusy(false);
}

bool RemoteControl::Handshaking() const { return handshake_->isActive(); }

void RemoteControl::SetAttemptInterval(int ms) { handshake_->setInterval(ms); }

bool RemoteControl::OpenRemote(const QString& portName) {
  portName_ = portName;
  port_->setPortName(remote::DeviceForPort(settings_, portName));
  if (!port_->open(QIODevice::ReadWrite)) {
    Show(QStringLiteral("%1 Not opened").arg(portName),
         Reason(QStringLiteral("No device is set for %1").arg(portName)));
    return false;
  }
  if (!remote::ApplyLineSettings(*port_)) {
    Fail(QStringLiteral("Error - Can't set %1 state").arg(portName),
         QStringLiteral("%1 refused 19200 baud, 8 data bits, no parity, one stop bit").arg(portName));
    return false;
  }
  // Each read takes at most one chunk, as from the remote's 20-byte input queue; the rest
  // waits for the next read. At 19200 baud the remote cannot send faster than 20 bytes a
  // poll, so what waits stays short.
  port_->clear();
  if (!SendRemoteCommand(remote::kReset) || !SendRemoteCommand(remote::kEndTransmit)) return false;
  SetBusy(true);
  attempt_ = 0;
  handshake_->start();
  return true;
}

void RemoteControl::Attempt() {
  if (!port_->isOpen()) return;
  ++attempt_;
  SetStatus(QStringLiteral("Fetching response from Remote Control at %1...%2. please wait")
                .arg(portName_)
                .arg(500 - attempt_));
  if (attempt_ > kMaxAttempts) {
    SetStatus(QString());
    Fail(QStringLiteral("Not any version of KORVO Remote control was found"),
         QStringLiteral("No reply from %1 held \"%2\" in %3 tries")
             .arg(portName_, QLatin1String(remote::kVersionMark))
             .arg(kMaxAttempts));
    return;
  }
  if (!SendRemoteCommand(remote::kVersion)) return;
  const QByteArray reply = port_->read(remote::kChunkBytes);
  if (reply.contains(remote::kVersionMark)) Opened(reply);
}

void RemoteControl::Opened(const QByteArray& reply) {
  EndHandshake();
  const QString shown = QString::fromLatin1(reply.left(remote::kVersionShown));
  SetStatus(QStringLiteral("%1 opened for <%2> Remote Control").arg(portName_, shown));
  remoteOpen_ = true;
  emit remoteOpenChanged(true);
  if (!SendRemoteCommand(remote::kStartTransmit) || !SendRemoteCommand(remote::kLd2)) return;
  timers_.Start(timerid::kRemotePoll, kPollMs);
}

void RemoteControl::EndHandshake() {
  handshake_->stop();
  SetBusy(false);
}

bool RemoteControl::CloseRemote() {
  if (port_->isOpen() && !Write(remote::kLd2)) {
    Fail(QString::fromLatin1(remote::CommandText(remote::kLd2)), QStringLiteral("The port refused the command"));
    return true;
  }
  Shut();
  return true;
}

void RemoteControl::Shut() {
  // Nothing polls or tries again from here on, also while a box below runs its own loop.
  timers_.Stop(timerid::kRemotePoll);
  EndHandshake();
  // Closing a descriptor does not fail here in a way the station could act on.
  if (port_->isOpen()) port_->close();
  const bool wasOpen = remoteOpen_;
  remoteOpen_ = false;
  if (wasOpen) emit remoteOpenChanged(false);
  SetStatus(QStringLiteral("Remote Disabled"));
}

void RemoteControl::PollRemote() {
  if (!remoteOpen_ || !port_->isOpen() || handling_) return;
  const QByteArray chunk = port_->read(remote::kChunkBytes);
  const QScopedValueRollback<bool> handling(handling_, true);
  for (const int state : remote::ButtonStates(chunk)) {
    // An action may have closed the link (R pressed in a box it opened).
    if (!remoteOpen_) return;
    emit buttonState(state);
  }
}

bool RemoteControl::SendRemoteCommand(int n) {
  if (Write(n)) return true;
  Fail(QString::fromLatin1(remote::CommandText(n)), QStringLiteral("The port refused the command"));
  return false;
}

bool RemoteControl::Write(int n) {
  const QByteArray text = remote::CommandText(n);
  writeFailure_.clear();
  if (!port_->isOpen()) {
    writeFailure_ = QStringLiteral("%1 is not open").arg(portName_);
    return false;
  }
  // A device that went away refuses every call: its error stays for the box to name.
  if (port_->error() == QSerialPort::ResourceError) return false;
  port_->clearError();
  // Written now as far as the device takes it; a full device queue is no failure.
  const qint64 written = port_->write(text);
  if (written != text.size()) {
    if (port_->error() == QSerialPort::NoError)
      writeFailure_ = QStringLiteral("The port took %1 of %2 bytes").arg(std::max<qint64>(written, 0)).arg(text.size());
    return false;
  }
  port_->flush();
  return port_->error() == QSerialPort::NoError;
}

void RemoteControl::OnError(int error) {
  // A device that went away fails every call from now on: closing it fails on its LD 2,
  // and that closes the link once, as a failed call after opening does, instead of
  // polling a dead port until someone presses R.
  if (error != QSerialPort::ResourceError || !port_->isOpen()) return;
  if (!remoteOpen_ && !Handshaking()) return;
  CloseRemote();
}

void RemoteControl::Fail(const QString& title, const QString& what) {
  // Taken first: closing the port resets its error.
  const QString reason = Reason(what);
  const bool gone = port_->error() == QSerialPort::ResourceError && (remoteOpen_ || Handshaking());
  // A failure while one is being reported (the box's loop) adds no second box.
  if (failing_) return;
  const QScopedValueRollback<bool> failing(failing_, true);
  // A device that still works is told to go quiet; its answer no longer matters.
  if (port_->isOpen() && port_->error() == QSerialPort::NoError) Write(remote::kLd2);
  Shut();
  if (gone) emit portLost();
  Show(title, reason);
}

QString RemoteControl::Reason(const QString& what) const {
  // The system's own text while the port holds its error; else what the station saw. Its
  // text for a device that went away may be any errno's ("Resource temporarily
  // unavailable"), so what happened is said with it.
  if (port_->error() == QSerialPort::ResourceError)
    return QStringLiteral("The device behind %1 went away: %2").arg(portName_, port_->errorString());
  if (port_->error() != QSerialPort::NoError) return port_->errorString();
  return writeFailure_.isEmpty() ? what : writeFailure_;
}

void RemoteControl::Show(const QString& title, const QString& body) {
  dialogs_.Message(body, title, Dialogs::Icon::Information);
}

void RemoteControl::SetStatus(const QString& text) {
  if (hooks_.status) hooks_.status(text);
}

void RemoteControl::SetBusy(bool on) {
  if (on == busy_) return;
  busy_ = on;
  if (hooks_.busy) hooks_.busy(on);
}
