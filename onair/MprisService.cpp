/*
 * Exports the station as an MPRIS player. The two adaptors made in the constructor answer bus
 * calls through this object, which turns Play, Pause and Next into runner commands and reads its
 * state from OnAirEvents. On-air events restart a zero-interval single-shot timer, so Announce
 * runs once after the current action and sends only the properties that differ from the last
 * values. Nothing is sent until Register succeeds, and the destructor releases the name and object
 * only in that case.
 */
#include "onair/MprisService.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTimer>
#include <QDBusObjectPath>
#include <QUrl>
#include <QtDebug>

#include "onair/MprisAdaptors.h"
#include "onair/OnAirEvents.h"

namespace {

const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

}  // namespace

MprisService::MprisService(OnAirEvents& events, Runner run, QObject* parent)
    : QObject(parent), events_(events), run_(std::move(run)), bus_(QString()) {
  new MprisRootAdaptor(this);
  new MprisPlayerAdaptor(this, *this);
  // One announcement for what one action settled on: a clip announced again goes off air
  // and on again within the same action, and the desktop should not see "Stopped" between.
  announce_.setSingleShot(true);
  announce_.setInterval(0);
  connect(&announce_, &QTimer::timeout, this, &MprisService::Announce);
  const auto later = [this] { announce_.start(); };
  connect(&events_, &OnAirEvents::clipOnAir, this, later);
  connect(&events_, &OnAirEvents::clipOffAir, this, later);
  connect(&events_, &OnAirEvents::clipUpdated, this, later);
  connect(&events_, &OnAirEvents::pausedDeckChanged, this, later);
  // Seeded here, so the first Announce compares against the state at construction and does not
  // report an unchanged status.
  lastStatus_ = PlaybackStatus();
  lastMetadata_ = Metadata();
}

MprisService::~MprisService() {
  if (!registered_) return;
  bus_.unregisterObject(QString::fromLatin1(kObjectPath));
  bus_.unregisterService(QString::fromLatin1(kServiceName));
}

bool MprisService::Register(QDBusConnection bus) {
  bus_ = bus;
  if (!bus_.isConnected()) {
    qInfo("korvoxa: no session bus, so no MPRIS player for the desktop");
    return false;
  }
  // Asked first, so a name this very connection holds is not taken over and then let go.
  QDBusConnectionInterface* names = bus_.interface();
  if ((names && names->isServiceRegistered(QString::fromLatin1(kServiceName)).value()) ||
      !bus_.registerService(QString::fromLatin1(kServiceName))) {
    qInfo("korvoxa: %s is taken (another station copy?), so no MPRIS player for the desktop", kServiceName);
    return false;
  }
  if (!bus_.registerObject(QString::fromLatin1(kObjectPath), this, QDBusConnection::ExportAdaptors)) {
    // The name is given back, so a failed export does not hold the service name with no player
    // behind it.
    bus_.unregisterService(QString::fromLatin1(kServiceName));
    qInfo("korvoxa: the MPRIS object could not be offered, so no MPRIS player for the desktop");
    return false;
  }
  registered_ = true;
  return true;
}

QString MprisService::PlaybackStatus() const {
  // A clip on air takes precedence: with one deck paused and the other on air, the status is
  // Playing.
  if (events_.Current()) return QStringLiteral("Playing");
  if (events_.PausedDeck() != 0) return QStringLiteral("Paused");
  return QStringLiteral("Stopped");
}

QVariantMap MprisService::Metadata() const {
  QVariantMap map;
  const std::optional<OnAirClip> clip = events_.Current();
  if (!clip) {
    // With no clip, the trackid is the MPRIS no-track path and no other keys are given.
    map.insert(QStringLiteral("mpris:trackid"),
               QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"))));
    return map;
  }
  // Each time on air has its own serial, so a resumed clip is a new track: serial 7 gives
  // /org/korvoxa/OnAir/7.
  map.insert(QStringLiteral("mpris:trackid"),
             QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/korvoxa/OnAir/%1").arg(clip->serial))));
  // mpris:length is in microseconds: 212.5 s becomes 212500000, and 0 while the duration is
  // unknown.
  map.insert(QStringLiteral("mpris:length"), qlonglong(clip->duration * 1e6));
  map.insert(QStringLiteral("xesam:title"), clip->title);
  map.insert(QStringLiteral("xesam:artist"), clip->artist.isEmpty() ? QStringList{} : QStringList{clip->artist});
  map.insert(QStringLiteral("xesam:url"), QUrl::fromLocalFile(clip->path).toString(QUrl::FullyEncoded));
  return map;
}

void MprisService::Next() { run_(Command::Mix, 0); }

void MprisService::Play() {
  if (events_.Current()) return;
  if (events_.PausedDeck() != 0) {
    run_(Command::PlayButton, events_.PausedDeck());
    return;
  }
  // Nothing on air and nothing paused: the mix brings in the clip that waits, as the
  // start-up mix and ensure play do.
  run_(Command::Mix, 0);
}

void MprisService::Pause() {
  const std::optional<OnAirClip> clip = events_.Current();
  // The PLAY button of the deck on air pauses it; with nothing on air this does nothing.
  if (clip) run_(Command::PlayButton, clip->deck);
}

void MprisService::PlayPause() {
  if (events_.Current()) {
    Pause();
  } else {
    Play();
  }
}

void MprisService::Announce() {
  QVariantMap changed;
  const QString status = PlaybackStatus();
  const QVariantMap metadata = Metadata();
  // The last values are stored even when unregistered, so the comparison always starts from the
  // latest state.
  if (status != lastStatus_) changed.insert(QStringLiteral("PlaybackStatus"), status);
  if (metadata != lastMetadata_) changed.insert(QStringLiteral("Metadata"), metadata);
  lastStatus_ = status;
  lastMetadata_ = metadata;
  if (changed.isEmpty() || !registered_) return;
  QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                                   QStringLiteral("org.freedesktop.DBus.Properties"),
                                                   QStringLiteral("PropertiesChanged"));
  // PropertiesChanged carries the interface name, the changed map and an empty list of invalidated
  // properties.
  signal << kPlayerInterface << changed << QStringList();
  bus_.send(signal);
}
