// The two MPRIS interfaces over MprisService, as Qt D-Bus adaptors. Only properties and
// methods that have a meaning here do anything; the others answer as MPRIS allows for a
// player that cannot (seek, quit, raise, open a URI).
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

#include "onair/MprisService.h"

class MprisRootAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
  Q_PROPERTY(bool CanQuit READ CanQuit)
  Q_PROPERTY(bool CanRaise READ CanRaise)
  Q_PROPERTY(bool HasTrackList READ HasTrackList)
  Q_PROPERTY(QString Identity READ Identity)
  Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
  Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
  Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)
 public:
  explicit MprisRootAdaptor(QObject* parent) : QDBusAbstractAdaptor(parent) {}
  // The station is left only from its own window, with its question.
  bool CanQuit() const { return false; }
  bool CanRaise() const { return false; }
  bool HasTrackList() const { return false; }
  QString Identity() const { return QStringLiteral("KORVO XA"); }
  QString DesktopEntry() const { return QStringLiteral("korvoxa"); }
  QStringList SupportedUriSchemes() const { return {}; }
  QStringList SupportedMimeTypes() const { return {}; }

 public slots:
  void Raise() {}
  void Quit() {}
};

class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
  Q_PROPERTY(double Rate READ Rate)
  Q_PROPERTY(QVariantMap Metadata READ Metadata)
  Q_PROPERTY(double Volume READ Volume)
  Q_PROPERTY(qlonglong Position READ Position)
  Q_PROPERTY(double MinimumRate READ Rate)
  Q_PROPERTY(double MaximumRate READ Rate)
  Q_PROPERTY(bool CanGoNext READ Yes)
  Q_PROPERTY(bool CanGoPrevious READ No)
  Q_PROPERTY(bool CanPlay READ Yes)
  Q_PROPERTY(bool CanPause READ Yes)
  Q_PROPERTY(bool CanSeek READ No)
  Q_PROPERTY(bool CanControl READ Yes)
 public:
  MprisPlayerAdaptor(QObject* parent, MprisService& service) : QDBusAbstractAdaptor(parent), service_(service) {}
  QString PlaybackStatus() const { return service_.PlaybackStatus(); }
  QVariantMap Metadata() const { return service_.Metadata(); }
  double Rate() const { return 1.0; }
  double Volume() const { return 1.0; }
  // Not followed: the station does not seek from the desktop.
  qlonglong Position() const { return 0; }
  bool Yes() const { return true; }
  bool No() const { return false; }

 public slots:
  void Next() { service_.Next(); }
  void Previous() {}
  void Pause() { service_.Pause(); }
  void PlayPause() { service_.PlayPause(); }
  // Stop is not offered as a way off air from the desktop: pausing is, and shows.
  void Stop() {}
  void Play() { service_.Play(); }
  void Seek(qlonglong) {}
  void SetPosition(const QDBusObjectPath&, qlonglong) {}
  void OpenUri(const QString&) {}

 signals:
  void Seeked(qlonglong position);

 private:
  MprisService& service_;
};
