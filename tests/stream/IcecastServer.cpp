/*
 * Runs icecast2 as a child process for a test. Start picks a free loopback port, unless one is
 * already set, and calls StartOnce. StartOnce writes icecast.xml into the temporary folder,
 * launches icecast2 with it, and polls status-json.xsl until the server answers. Kill ends the
 * process but leaves port_ set, so a later Start reuses the same port. Source and Title query the
 * status page on each call, and ErrorLog reads the server's log for failure messages.
 */
#include "IcecastServer.h"
#include "LoopbackPort.h"

#include "stream/HttpGet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QUrl>

#include <unistd.h>

QByteArray LoopbackGet(int port, const QByteArray& path, int limitMs) {
  const HttpAnswer answer = HttpGet(QStringLiteral("127.0.0.1"), port, path, QString(), QString(), limitMs);
  // Any status other than 200 gives an empty array, so callers treat empty as no answer.
  return answer.status == 200 ? answer.body : QByteArray();
}

IcecastServer::IcecastServer(QString sourcePassword) : password_(std::move(sourcePassword)) {}

IcecastServer::~IcecastServer() { Kill(); }

QString IcecastServer::Url(const QString& mount) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(mount);
}

bool IcecastServer::Start(QString* error) {
  // A first start that does not answer is tried again on another port: once, on a loaded
  // machine, a server started and never answered, and the run failed on the fixture.
  // Started again, it keeps its port (the stream under test connects to it).
  const bool again = port_ != 0;
  QString errors;
  // A first start gets up to three fresh ports. A restart gets exactly one attempt, because of the
  // break below.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    if (!again) port_ = FreeLoopbackPort();
    if (StartOnce(error)) return true;
    Kill();
    // Each failure adds a line, for example "port 40001: icecast2 does not answer: ...".
    errors += QStringLiteral("port %1: %2\n").arg(port_).arg(*error);
    if (again) break;
  }
  *error = errors;
  return false;
}

bool IcecastServer::StartOnce(QString* error) {
  // The temporary folder can fail to be created, and nothing below works without it.
  if (!dir_.isValid()) {
    *error = QStringLiteral("no temporary folder");
    return false;
  }
  const bool root = geteuid() == 0;
  const QString logs = dir_.filePath(QStringLiteral("log"));
  QDir().mkpath(logs);
  if (root) {
    // The server writes its logs as nobody once it has dropped root.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup);
    QFile::setPermissions(logs, QFileDevice::Permissions(0x7777));
  }
  const QString config = dir_.filePath(QStringLiteral("icecast.xml"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    *error = QStringLiteral("cannot write ") + config;
    return false;
  }
  // Icecast is told to change owner only when running as root.
  const QString security = root ? QStringLiteral("<changeowner><user>nobody</user><group>nogroup</group></changeowner>")
                                : QString();
  // The source password fills %1 twice, once as itself and once in the derived admin password. The
  // last arg call fills %3 to %5 in one pass.
  file.write(QStringLiteral(
                 "<icecast>\n"
                 "  <location>test</location><admin>test@localhost</admin>\n"
                 "  <limits><clients>50</clients><sources>8</sources><source-timeout>10</source-timeout>"
                 "<burst-size>16384</burst-size></limits>\n"
                 "  <authentication><source-password>%1</source-password>"
                 "<admin-user>admin</admin-user><admin-password>admin-%1</admin-password></authentication>\n"
                 "  <hostname>127.0.0.1</hostname>\n"
                 "  <listen-socket><port>%2</port><bind-address>127.0.0.1</bind-address></listen-socket>\n"
                 "  <fileserve>1</fileserve>\n"
                 "  <paths><basedir>%3</basedir><logdir>%4</logdir>"
                 "<webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot></paths>\n"
                 "  <logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog><loglevel>3</loglevel>"
                 "</logging>\n"
                 "  <security><chroot>0</chroot>%5</security>\n"
                 "</icecast>\n")
                 .arg(password_)
                 .arg(port_)
                 .arg(dir_.path(), logs, security)
                 .toUtf8());
  file.close();
  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::MergedChannels);
  process_->start(QStringLiteral("icecast2"), {QStringLiteral("-c"), config});
  // This only confirms that the program was launched, not that it listens, so the polling below is
  // still needed.
  if (!process_->waitForStarted(10000)) {
    *error = QStringLiteral("icecast2 does not start: ") + process_->errorString();
    return false;
  }
  QElapsedTimer t;
  t.start();
  // The loop polls for up to 10 s, with each probe taking up to 1 s and 50 ms between probes. It
  // ends early if the process exits, for instance when the configuration is rejected.
  while (t.elapsed() < 10000) {
    if (!LoopbackGet(port_, "/status-json.xsl", 1000).isEmpty()) return true;
    if (process_->state() == QProcess::NotRunning) break;
    QThread::msleep(50);
  }
  *error = QStringLiteral("icecast2 does not answer: ") + QString::fromLocal8Bit(process_->readAll()) + ErrorLog();
  return false;
}

void IcecastServer::Kill() {
  // With no process this does nothing, so the destructor and Start's retry can both call it.
  if (!process_) return;
  process_->kill();
  // Waiting ensures the process has ended before process_ is dropped or a restart begins.
  process_->waitForFinished(10000);
  process_.reset();
}

QJsonObject IcecastServer::Source(const QString& mount) const {
  const QJsonValue sources = QJsonDocument::fromJson(LoopbackGet(port_, "/status-json.xsl", 1000))
                                 .object()
                                 .value(QStringLiteral("icestats"))
                                 .toObject()
                                 .value(QStringLiteral("source"));
  // The source value may be one object or an array, and both are walked as a list. When it is
  // absent, the list holds one undefined value, nothing matches, and the result is empty.
  const QJsonArray list = sources.isArray() ? sources.toArray() : QJsonArray{sources};
  for (const QJsonValue& s : list)
    if (QUrl(s.toObject().value(QStringLiteral("listenurl")).toString()).path() == mount) return s.toObject();
  return {};
}

QString IcecastServer::ErrorLog() const {
  QFile f(dir_.filePath(QStringLiteral("log/error.log")));
  // If the log cannot be opened, the result is empty.
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
