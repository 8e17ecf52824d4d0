/*
 * Builds the now-playing JSON from OnAirEvents and hands it to a LatestFileWriter. Every on-air
 * event and next-clip change restarts a zero-interval single-shot timer, so several events from
 * one action give one write with the settled state. The constructor writes at once, and the
 * destructor flushes a write still pending.
 */
#include "onair/NowPlayingFile.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "onair/OnAirEvents.h"
#include "platform/Clock.h"

QString IsoTimeWithOffset(const QDateTime& time) {
  const int offset = time.offsetFromUtc();
  // The offset is split into hours and minutes of its absolute value, with the sign written apart:
  // -12600 s gives 210 minutes, so -03:30.
  const int minutes = std::abs(offset) / 60;
  return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + (offset < 0 ? u'-' : u'+') +
         QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QByteArray NowPlayingJson(const std::optional<OnAirClip>& now, const NextClip& next, const QDateTime& at) {
  QJsonObject root;
  if (now) {
    // The serial is cast to qint64 because QJsonValue has no unsigned 64-bit constructor.
    root.insert(QStringLiteral("now"), QJsonObject{
                                           {QStringLiteral("title"), now->title},
                                           {QStringLiteral("artist"), now->artist},
                                           {QStringLiteral("path"), now->path},
                                           {QStringLiteral("deck"), now->deck},
                                           {QStringLiteral("category"), now->category},
                                           {QStringLiteral("started_at"), IsoTimeWithOffset(now->startedAt)},
                                           {QStringLiteral("duration"), now->duration},
                                           {QStringLiteral("serial"), qint64(now->serial)},
                                       });
  } else {
    // An explicit null keeps the key present, so readers always find both now and next.
    root.insert(QStringLiteral("now"), QJsonValue::Null);
  }
  if (!next.IsEmpty()) {
    root.insert(QStringLiteral("next"), QJsonObject{
                                            {QStringLiteral("title"), next.title},
                                            {QStringLiteral("artist"), next.artist},
                                            {QStringLiteral("path"), next.path},
                                            {QStringLiteral("duration"), next.duration},
                                        });
  } else {
    root.insert(QStringLiteral("next"), QJsonValue::Null);
  }
  root.insert(QStringLiteral("updated_at"), IsoTimeWithOffset(at));
  // QJsonDocument writes this indented text as UTF-8.
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The file name is joined to the folder with exactly one slash: "station" and "station/" both give
// "station/nowplaying.json", and an empty folder gives a bare "nowplaying.json".
NowPlayingFile::NowPlayingFile(OnAirEvents& events, const Clock& clock, const QString& startFolder, QObject* parent)
    : QObject(parent),
      events_(events),
      clock_(clock),
      writer_(startFolder + (startFolder.endsWith(u'/') || startFolder.isEmpty() ? QString() : QStringLiteral("/")) +
              QStringLiteral("nowplaying.json")) {
  connect(&events_, &OnAirEvents::clipOnAir, this, &NowPlayingFile::Update);
  connect(&events_, &OnAirEvents::clipOffAir, this, &NowPlayingFile::Update);
  connect(&events_, &OnAirEvents::clipUpdated, this, &NowPlayingFile::Update);
  connect(&events_, &OnAirEvents::nextClipChanged, this, &NowPlayingFile::Update);
  settle_.setSingleShot(true);
  settle_.setInterval(0);
  connect(&settle_, &QTimer::timeout, this, &NowPlayingFile::Write);
  Write();
}

NowPlayingFile::~NowPlayingFile() {
  // The last state (nothing on air at exit) is not left waiting for a loop that has ended.
  if (settle_.isActive()) Write();
}

// Restarting the timer while it is pending keeps a single write for a burst of events.
void NowPlayingFile::Update() { settle_.start(); }

// The time stamped is the station clock at the moment of writing, not at the event.
void NowPlayingFile::Write() { writer_.Write(NowPlayingJson(events_.Current(), events_.Next(), clock_.Now())); }
