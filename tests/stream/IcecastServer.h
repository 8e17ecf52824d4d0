// A real Icecast (the Debian icecast2) for a test: its configuration, logs and web folders
// in a temporary folder, on a free loopback port that it keeps when killed and started
// again. As root (CI) it drops to nobody, as icecast2 refuses to run as root otherwise.
#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class IcecastServer {
 public:
  explicit IcecastServer(QString sourcePassword = QStringLiteral("hackme"));
  ~IcecastServer();

  // Starts it and waits until it answers; false with the reason when it does not.
  bool Start(QString* error);
  // SIGKILL: gone at once, as a crash or a pulled cable would leave it.
  void Kill();
  int Port() const { return port_; }
  QString Password() const { return password_; }
  QString Url(const QString& mount) const;

  // From status-json.xsl: the source on the mount (empty when none, or no answer).
  QJsonObject Source(const QString& mount) const;
  QString Title(const QString& mount) const { return Source(mount).value(QStringLiteral("title")).toString(); }
  QString ErrorLog() const;

 private:
  bool StartOnce(QString* error);

  QString password_;
  QTemporaryDir dir_;
  int port_ = 0;
  std::unique_ptr<QProcess> process_;
};

// The whole answer of an HTTP GET of a loopback URL path, within limitMs.
QByteArray LoopbackGet(int port, const QByteArray& path, int limitMs = 3000);
