/*
 * Turns the stored "Stream" values into a StreamSettings whose every field is usable, and converts
 * the format between its stored text and the enum. Reading falls back on a key's fallback when the
 * port lies outside 1 to 65535 or the trimmed mount or the user is empty, puts a '/' in front of a
 * mount lacking one, and clamps the bit rate to 64..320 kbit/s.
 */
#include "stream/StreamSettings.h"

#include "platform/SettingsStore.h"

#include <algorithm>

QString StreamSettings::Where() const { return QStringLiteral("%1:%2%3").arg(host).arg(port).arg(mount); }

QString StreamFormatText(StreamSettings::Format format) {
  return format == StreamSettings::Format::Opus ? QStringLiteral("OPUS") : QStringLiteral("MP3");
}

StreamSettings::Format StreamFormatFromText(const QString& text) {
  // Trimmed and compared without case, so " opus " reads as Opus; an empty or unknown text reads
  // as MP3.
  return text.trimmed().compare(QLatin1String("OPUS"), Qt::CaseInsensitive) == 0 ? StreamSettings::Format::Opus
                                                                                  : StreamSettings::Format::Mp3;
}

StreamSettings ReadStreamSettings(const SettingsStore& store) {
  using namespace settings;
  StreamSettings s;
  s.enabled = store.Read(kStreamEnabled);
  s.host = store.Read(kStreamHost).trimmed();
  const int port = store.Read(kStreamPort);
  // A stored 0 or 70000 gives kStreamPort.fallback instead.
  s.port = port >= 1 && port <= 65535 ? port : kStreamPort.fallback;
  s.mount = store.Read(kStreamMount).trimmed();
  if (s.mount.isEmpty()) s.mount = QString::fromLatin1(kStreamMount.fallback);
  // Checked after the fallback, so a stored "live" becomes "/live".
  if (!s.mount.startsWith(QLatin1Char('/'))) s.mount.prepend(QLatin1Char('/'));
  s.user = store.Read(kStreamUser);
  if (s.user.isEmpty()) s.user = QString::fromLatin1(kStreamUser.fallback);
  s.password = store.Read(kStreamPassword);
  s.format = StreamFormatFromText(store.Read(kStreamFormat));
  // A stored 32 becomes 64, and 500 becomes 320.
  s.bitrate = std::clamp(store.Read(kStreamBitrate), StreamSettings::kMinBitrate, StreamSettings::kMaxBitrate);
  s.name = store.Read(kStreamName);
  s.description = store.Read(kStreamDescription);
  s.genre = store.Read(kStreamGenre);
  s.isPublic = store.Read(kStreamPublic);
  return s;
}
